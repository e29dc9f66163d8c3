#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace cs {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
  glm::vec3 h = glm::abs(size * transform().lossyScale()) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

WorldBox BoxCollider::Bounds() const {
  return {WorldCenter(), glm::mat3_cast(WorldRotation()), glm::abs(size * transform().lossyScale()) * 0.5f};
}

}  // namespace cs
