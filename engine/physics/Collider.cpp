/*
 * Keeps a collider registered with the physics world while it is enabled, and caches its oriented
 * and axis-aligned world bounds, which Measure recomputes only when the object's matrix has
 * changed.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace cs {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

WorldBox Collider::BoxIn(const glm::mat4& m, const glm::vec3& localCenter, const glm::vec3& localHalf) {
  WorldBox b;
  b.center = glm::vec3(m * glm::vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    glm::vec3 axis(m[i]);
    float scale = glm::length(axis);
    // An axis scaled to nothing has no direction, so it becomes zero instead of NaN.
    b.axes[i] = scale > 0.0f ? axis / scale : glm::vec3(0.0f);
    b.halfExtents[i] = std::fabs(localHalf[i] * scale);
  }
  return b;
}

bool Collider::Measure() {
  std::uint64_t version = transform().worldVersion();
  if (version == seenVersion_) return false;
  seenVersion_ = version;
  glm::mat4 pose = transform().LocalToWorld();
  // The version can change while the matrix stays equal; that doesn't count as a move.
  if (pose == seenPose_) return false;
  seenPose_ = pose;
  box_ = BoundsIn(pose);
  glm::vec3 reach(0.0f);
  // A box with half extents of 1 turned 45 degrees about Y reaches about 1.41 along x and z.
  for (int j = 0; j < 3; ++j) reach += glm::abs(box_.axes[j]) * box_.halfExtents[j];
  low_ = box_.center - reach;
  high_ = box_.center + reach;
  return true;
}

void Collider::OnEnable() {
  if (world_) return;
  if (auto* world = PhysicsWorld::Current()) world->Add(this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::Refresh() {
  // The local copy is needed because Remove clears world_.
  if (PhysicsWorld* world = world_) {
    world->Remove(this);
    world->Add(this);
  }
}

}  // namespace cs
