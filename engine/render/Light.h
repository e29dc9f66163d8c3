#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace cs {

class Engine;

// The sun: parallel light along its object's +Z, casting the scene's shadows.
class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 0.8f;
  bool shadows = true;
  float shadowStrength = 0.65f;  // 0 no darkening, 1 black shadows
  float shadowDistance = 70.0f;  // shadows are drawn this far around the camera

  glm::vec3 direction() const { return transform().forward(); }

  static Light* Sun(const Engine& engine);
};

}  // namespace cs
