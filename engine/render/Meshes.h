#pragma once
#include "engine/render/Mesh.h"

namespace cs {

// Unit shapes made in code, centred on the origin and about one metre across; objects scale them.
// Faces are flat-shaded for the low-poly look, except the round sides of cylinders. Each shape is
// made once per set of parameters and shared, so equal shapes draw in one batch.
namespace Meshes {

MeshPtr Box();
// A box whose top face is `topX` × `topZ` of the bottom one: car cabins, roofs, lamp shades.
MeshPtr TaperedBox(float topX, float topZ);
// Axis along Y; a top radius of 0 makes a cone.
MeshPtr Cylinder(int segments = 16, float topRadius = 0.5f);
MeshPtr Cone(int segments = 12);
// On XZ facing +Y.
MeshPtr Plane();
// A wedge rising towards +Z: its floor and back are full, its slope faces up and back.
MeshPtr Ramp();
MeshPtr Sphere(int rings = 6, int segments = 10);

}  // namespace Meshes
}  // namespace cs
