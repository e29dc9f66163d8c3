#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace cs {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

glm::vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(center);
}

glm::quat Collider::WorldRotation() const {
  return transform().rotation();
}

void Collider::OnEnable() {
  if (world_) return;
  if (auto* world = PhysicsWorld::Current()) world->Add(this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::Refresh() {
  if (PhysicsWorld* world = world_) {
    world->Remove(this);
    world->Add(this);
  }
}

}  // namespace cs
