#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace cs {

class PhysicsWorld;
class Rigidbody;

// An oriented box in world space: the bounds of a collider, used for trigger overlaps.
struct WorldBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // columns: the box's unit axes
  glm::vec3 halfExtents{0.0f};
};

// A collision shape on an object. Solid colliders under a Rigidbody become part of its body; other
// solid colliders are static and follow their object. Triggers never push anything: their overlaps
// are computed from plain geometry after each physics step and reported as trigger events.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset in the object's local space

  // The rigid body this collider moves with (on its object or an ancestor), if any.
  Rigidbody* attachedRigidbody() const { return body_; }

  // Bullet's shape, scaled like the object, centred on the middle of BoundsIn's box.
  virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
  // The oriented box that bounds the collider when its object has this local-to-world matrix;
  // for a sphere, a cube whose half extent is the radius.
  virtual WorldBox BoundsIn(const glm::mat4& objectToWorld) const = 0;
  virtual bool IsSphere() const { return false; }
  WorldBox Bounds() const { return BoundsIn(transform().LocalToWorld()); }
  // The bounds as measured at the last physics step (what trigger events were computed from).
  const WorldBox& worldBox() const { return box_; }
  const glm::vec3& worldLow() const { return low_; }  // its axis-aligned bounds
  const glm::vec3& worldHigh() const { return high_; }

  void OnEnable() override;
  void OnDisable() override;

  // Call after changing `center`, size or `isTrigger` on an enabled collider.
  void Refresh();

 protected:
  // A box of the object's space (centre, half extents) carried into the world by its matrix.
  static WorldBox BoxIn(const glm::mat4& objectToWorld, const glm::vec3& localCenter,
                        const glm::vec3& localHalf);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class TriggerEvents;

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;    // a static solid's own shape
  std::unique_ptr<btCollisionObject> object_;  // a static solid's own Bullet object
  // Re-measures the world box when the object has moved; true when it had.
  bool Measure();

  glm::mat4 seenPose_{0.0f};       // the object's matrix the box was measured at
  std::uint64_t seenVersion_ = 0;  // and the version of it, which tells a still object cheaply
  WorldBox box_;
  glm::vec3 low_{0.0f}, high_{0.0f};
  unsigned serial_ = 0;  // registration order: events come in a stable order
};

}  // namespace cs
