#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace cs {

// A lamp: light from its object's position that fades to nothing at `range`. With a cone it is a
// spot along the object's +Z (a headlight). The renderer lights the scene with the few nearest.
class PointLight : public Component {
 public:
  glm::vec3 color{1.0f, 0.85f, 0.6f};
  float intensity = 1.0f;
  float range = 10.0f;       // metres
  float coneDegrees = 0.0f;  // half-angle of a spot's beam; 0 for light all round

  static const std::vector<PointLight*>& Enabled() { return enabled_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<PointLight*> enabled_;
  std::size_t slot_ = 0;
};

}  // namespace cs
