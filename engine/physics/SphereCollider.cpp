#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace cs {

namespace {
float WorldRadius(const Collider& c, float radius) {
  glm::vec3 s = glm::abs(c.transform().lossyScale());
  return radius * std::max(s.x, std::max(s.y, s.z));
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
  return std::make_unique<btSphereShape>(WorldRadius(*this, radius));
}

WorldBox SphereCollider::Bounds() const {
  return {WorldCenter(), glm::mat3(1.0f), glm::vec3(WorldRadius(*this, radius))};
}

bool SphereCollider::WorldSphere(glm::vec3& centre, float& worldRadius) const {
  centre = WorldCenter();
  worldRadius = WorldRadius(*this, radius);
  return true;
}

}  // namespace cs
