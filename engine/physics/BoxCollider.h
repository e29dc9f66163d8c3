#pragma once
#include "engine/physics/Collider.h"

namespace cs {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full extents in the object's local space (scaled by it)

  std::unique_ptr<btCollisionShape> CreateShape() const override;
  WorldBox BoundsIn(const glm::mat4& objectToWorld) const override;
};

}  // namespace cs
