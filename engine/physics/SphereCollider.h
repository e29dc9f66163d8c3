#pragma once
#include "engine/physics/Collider.h"

namespace cs {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the object's largest scale axis

  std::unique_ptr<btCollisionShape> CreateShape() const override;
  WorldBox Bounds() const override;
  bool WorldSphere(glm::vec3& centre, float& worldRadius) const override;
};

}  // namespace cs
