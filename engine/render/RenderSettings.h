#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace cs {

class Engine;

// The scene's air: sky gradient, ambient light from sky and ground, distance fog.
// A scene without one is drawn with these defaults.
class RenderSettings : public Component {
 public:
  glm::vec3 skyTop{0.30f, 0.58f, 0.93f};
  glm::vec3 skyHorizon{0.78f, 0.89f, 0.98f};
  glm::vec3 ambientSky{0.64f, 0.69f, 0.78f};
  glm::vec3 ambientGround{0.50f, 0.47f, 0.42f};
  bool fog = true;
  glm::vec3 fogColor{0.78f, 0.88f, 0.97f};
  float fogDensity = 0.006f;  // exponential-squared fog, per metre

  static const RenderSettings& Of(const Engine& engine);
};

}  // namespace cs
