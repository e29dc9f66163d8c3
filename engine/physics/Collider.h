#pragma once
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

  // Bullet's shape in the object's scaled local frame, centred on `center`'s origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
  // The oriented box that bounds the collider in the world.
  virtual WorldBox Bounds() const = 0;
  // The world sphere of a sphere collider; false for other shapes.
  virtual bool WorldSphere(glm::vec3& centre, float& radius) const {
    (void)centre;
    (void)radius;
    return false;
  }

  // The world pose of the shape's origin (object pose moved by `center`), without scale.
  glm::vec3 WorldCenter() const;
  glm::quat WorldRotation() const;

  void OnEnable() override;
  void OnDisable() override;

  // Call after changing `center`, size or `isTrigger` on an enabled collider.
  void Refresh();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class TriggerEvents;

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;    // a static solid's own shape
  std::unique_ptr<btCollisionObject> object_;  // a static solid's own Bullet object
  unsigned serial_ = 0;                        // registration order: events come in a stable order
};

}  // namespace cs
