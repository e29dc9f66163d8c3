#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Circles its object (a camera) round a centre at a set distance, facing the way it turns.
class CamRotation : public cs::Component {
 public:
  cs::Ref<cs::GameObject> cube;
  cs::Ref<cs::GameObject> center;
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  glm::vec3 desiredPosition{0.0f};
  float radius = 2.0f;
  float radiusSpeed = 0.5f;
  float rotationSpeed = 80.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
