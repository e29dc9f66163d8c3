#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace cs {

class Collider;
class PhysicsWorld;

// A moving body built from the solid colliders on its object and its children. A dynamic body
// writes its pose to the object after each step; a kinematic one follows the object. Moving the
// object's transform by hand teleports a dynamic body.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.5f;
  glm::vec3 centerOfMass{0.0f};  // in the object's local space; lower it for cars

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& w);

  void AddForce(const glm::vec3& force);  // newtons, applied at the centre of mass over the next step
  // Teleports: the body jumps there, velocities are kept.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // The Bullet body, created on first use while the component is enabled; null otherwise.
  btRigidBody* body() const { return body_.get(); }
  bool simulated() const { return inWorld_; }  // in the world and moving with it

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void Build();     // (re)creates the shape from the colliders and (re)adds the body
  void PullPose();  // object -> body (kinematic follows; a moved dynamic body teleports)
  void PushPose();  // body -> object (dynamic)
  void Place(const glm::vec3& position, const glm::quat& rotation);  // the body's frame from an object pose
  void Remember();  // the object's pose as we left it, to spot moves made by hand

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
  std::vector<Collider*> childColliders_;  // by child index of the compound, for ray hits
  bool inWorld_ = false;
  bool kinematic_ = false;
  bool shapeDirty_ = true;
  glm::vec3 lastPosition_{0.0f};  // the pose we last wrote, to spot moves made by hand
  glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace cs
