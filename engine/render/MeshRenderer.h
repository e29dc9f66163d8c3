#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace cs {

// Draws a mesh at its object's transform.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, const Material& material) : mesh(std::move(mesh)), material(material) {}

  // The renderers that are active and enabled, so the renderer need not search every component
  // each frame for them.
  static const std::vector<MeshRenderer*>& Enabled() { return enabled_; }

  void OnEnable() override;
  void OnDisable() override;

  MeshPtr mesh;
  Material material;
  bool castShadows = true;

 private:
  static std::vector<MeshRenderer*> enabled_;
  std::size_t slot_ = 0;  // where this renderer sits in enabled_ while enabled
};

}  // namespace cs
