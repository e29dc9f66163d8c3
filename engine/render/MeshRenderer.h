#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace cs {

// Draws a mesh at its object's transform.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, const Material& material) : mesh(std::move(mesh)), material(material) {}

  MeshPtr mesh;
  Material material;
  bool castShadows = true;
};

}  // namespace cs
