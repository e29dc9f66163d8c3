/*
 * Supplies a box collider's Bullet shape and its world bounds, both from half extents, so size is
 * halved in each.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace cs {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
  // A mirrored object has a negative scale: size 2 at scale -3 must give 3.
  glm::vec3 h = glm::abs(size * transform().lossyScale()) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

WorldBox BoxCollider::BoundsIn(const glm::mat4& objectToWorld) const {
  return BoxIn(objectToWorld, center, size * 0.5f);
}

}  // namespace cs
