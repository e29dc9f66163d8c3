/*
 * Builds street props from scaled boxes, cylinders and spheres. Each function makes a named group
 * under the given parent, hangs solid-coloured parts on it and returns the group, so a caller
 * moves the whole prop through one object. Positions are relative to that group, whose origin lies
 * at ground level in the middle of the footprint.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Meshes.h"
#include "game/art/ModelKit.h"

namespace game::ModelKit {
using namespace cs;
using namespace Palette;

GameObject* Container(GameObject* parent, const glm::vec3& color, const std::string& name) {
  GameObject* c = Group(parent, name, {});
  // The centre is at half the height, 1.3 of 2.6, which puts the underside at y = 0; a change of
  // height needs both numbers changed.
  Part(c, "Box", Meshes::Box(), Material::Solid(color), {0, 1.3f, 0}, {2.4f, 2.6f, 6.0f});
  // Ribs a little proud of the sides and darker, so the box reads as corrugated steel.
  for (int i = 0; i < 7; ++i) {
    // Seven ribs 0.9 apart run from -2.7 to 2.7, each centre staying 0.3 inside the ends at 3.0.
    float z = -2.7f + 0.9f * static_cast<float>(i);
    // A rib spans 1.19 to 1.25 from the middle, so it is rooted inside the wall at 1.2 and no two
    // faces share a plane and flicker.
    for (float side : {-1.0f, 1.0f})
      Part(c, "Rib", Meshes::Box(), Material::Solid(color * 0.8f), {side * 1.22f, 1.3f, z},
           {0.06f, 2.5f, 0.25f});
  }
  // The doors mark the -z end as the front.
  Part(c, "Doors", Meshes::Box(), Material::Solid(color * 0.85f), {0, 1.3f, -3.02f}, {2.3f, 2.5f, 0.05f});
  return c;
}

GameObject* Crate(GameObject* parent, const std::string& name) {
  GameObject* c = Group(parent, name, {});
  Part(c, "Box", Meshes::Box(), Material::Solid(kWood), {0, 0.6f, 0}, glm::vec3(1.2f));
  for (float y : {0.15f, 1.05f})
    Part(c, "Slat", Meshes::Box(), Material::Solid(kWood * 0.75f), {0, y, 0}, {1.24f, 0.12f, 1.24f});
  return c;
}

GameObject* Bollard(GameObject* parent, const std::string& name) {
  GameObject* b = Group(parent, name, {});
  Part(b, "Post", Meshes::Cylinder(10), Material::Solid(kDark), {0, 0.4f, 0}, {0.32f, 0.8f, 0.32f});
  Part(b, "Cap", Meshes::Sphere(4, 10), Material::Solid(kDark), {0, 0.82f, 0}, {0.4f, 0.22f, 0.4f});
  return b;
}

GameObject* Bench(GameObject* parent, const std::string& name) {
  GameObject* b = Group(parent, name, {});
  Part(b, "Seat", Meshes::Box(), Material::Solid(kWood), {0, 0.45f, 0}, {1.8f, 0.08f, 0.45f});
  Part(b, "Back", Meshes::Box(), Material::Solid(kWood), {0, 0.8f, -0.2f}, {1.8f, 0.35f, 0.06f});
  for (float side : {-1.0f, 1.0f})
    Part(b, "Leg", Meshes::Box(), Material::Solid(kDark), {side * 0.8f, 0.22f, 0}, {0.08f, 0.45f, 0.45f});
  return b;
}

GameObject* Bin(GameObject* parent, const glm::vec3& color, const std::string& name) {
  GameObject* b = Group(parent, name, {});
  Part(b, "Body", Meshes::Box(), Material::Solid(color), {0, 0.55f, 0}, {0.7f, 1.1f, 0.7f});
  Part(b, "Lid", Meshes::Box(), Material::Solid(color * 0.7f), {0, 1.13f, 0}, {0.76f, 0.08f, 0.76f});
  return b;
}

GameObject* Planter(GameObject* parent, const glm::vec3& flowers, const std::string& name) {
  GameObject* p = Group(parent, name, {});
  Part(p, "Base", Meshes::Box(), Material::Solid(kConcrete), {0, 0.3f, 0}, {2.0f, 0.6f, 1.0f});
  Part(p, "Leaves", Meshes::Box(), Material::Solid(kLeaf), {0, 0.7f, 0}, {1.8f, 0.25f, 0.8f});
  for (float x : {-0.6f, 0.0f, 0.6f})
    Part(p, "Flowers", Meshes::Sphere(3, 6), Material::Solid(flowers), {x, 0.9f, 0}, {0.45f, 0.3f, 0.45f});
  return p;
}

GameObject* Wall(GameObject* parent, float length, float height, float thickness, const glm::vec3& color,
                 const std::string& name) {
  GameObject* w = Group(parent, name, {});
  Part(w, "Body", Meshes::Box(), Material::Solid(color), {0, height * 0.5f, 0}, {thickness, height, length});
  // The coping's centre is half its own 0.08 above the wall, so a wall of height 2 ends at 2.08.
  // It overhangs the thickness only; the length stays exact, and walls can be butted end to end.
  Part(w, "Coping", Meshes::Box(), Material::Solid(color * 0.85f), {0, height + 0.04f, 0},
       {thickness + 0.08f, 0.08f, length});
  return w;
}

}  // namespace game::ModelKit
