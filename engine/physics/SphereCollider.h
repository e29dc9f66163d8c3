#pragma once
#include "engine/physics/Collider.h"

namespace cs {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the object's largest scale axis

  std::unique_ptr<btCollisionShape> CreateShape() const override;
  WorldBox BoundsIn(const glm::mat4& objectToWorld) const override;
  bool IsSphere() const override { return true; }
};

}  // namespace cs
