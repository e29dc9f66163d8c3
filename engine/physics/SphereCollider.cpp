/*
 * Turns a radius and the object's scale into a Bullet sphere and cube-shaped bounds.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace cs {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
  // Mirrored scales count by size: radius 0.5 under scale (1, -3, 2) gives 1.5.
  glm::vec3 s = glm::abs(transform().lossyScale());
  return std::make_unique<btSphereShape>(radius * std::max(s.x, std::max(s.y, s.z)));
}

WorldBox SphereCollider::BoundsIn(const glm::mat4& objectToWorld) const {
  WorldBox b = BoxIn(objectToWorld, center, glm::vec3(radius));
  b.axes = glm::mat3(1.0f);
  b.halfExtents = glm::vec3(std::max(b.halfExtents.x, std::max(b.halfExtents.y, b.halfExtents.z)));
  return b;
}

}  // namespace cs
