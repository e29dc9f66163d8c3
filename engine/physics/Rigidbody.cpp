/*
 * Keeps one Bullet body in step with its object's transform. Build gathers the solid colliders
 * assigned to this body into a compound and puts the body in the world. PullPose carries the
 * object's pose to the body, PushPose carries the simulated pose back, and Place and Remember
 * serve both directions. Both pose methods, like Place, need body_ to exist, so Build has to come
 * first.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace cs {

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Members are destroyed after this runs, so the world is told while the Bullet body and its
  // shapes still exist.
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() {
  if (world_) return;
  if (auto* world = PhysicsWorld::Current()) world->Add(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  shapeDirty_ = true;
  // Before the first build the flag alone is enough, since Build reads kinematic_ itself.
  if (body_ && world_) Build();
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? Glm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!body_) return;
  body_->setLinearVelocity(Bt(v));
  // A sleeping body is not integrated, so without waking it the new velocity would have no effect.
  body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? Glm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (!body_) return;
  body_->setAngularVelocity(Bt(w));
  body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (!body_ || kinematic_) return;
  body_->applyCentralForce(Bt(force));
  body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  transform().SetPosition(position);
  if (body_) Place(position, transform().rotation());
  // Recording the pose here keeps PullPose from taking this move for one made by hand.
  Remember();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  transform().SetRotation(rotation);
  if (body_) Place(transform().position(), rotation);
  Remember();
}

void Rigidbody::Place(const glm::vec3& position, const glm::quat& rotation) {
  // Bullet puts a body's origin at its centre of mass. Unrotated at y = 1 with centerOfMass.y =
  // -0.5, the origin lands at y = 0.5, and PushPose turns that back into 1.
  btTransform t(Bt(rotation), Bt(position + rotation * centerOfMass));
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  // Build also calls this while the body is out of the world, when there is no broadphase box to
  // update.
  if (inWorld_) world_->dynamics().updateSingleAabb(body_.get());
  body_->activate(true);
}

void Rigidbody::Remember() {
  lastPosition_ = transform().position();
  lastRotation_ = transform().rotation();
}

void Rigidbody::Build() {
  auto& dynamics = world_->dynamics();
  if (inWorld_) dynamics.removeRigidBody(body_.get());
  inWorld_ = false;

  // The old compound still points at the old children until it is replaced.
  auto oldShapes = std::move(childShapes_);
  // Declared after oldShapes and therefore destroyed before them.
  auto oldCompound = std::move(shape_);
  childShapes_.clear();
  childColliders_.clear();
  shape_ = std::make_unique<btCompoundShape>();

  glm::vec3 position = transform().position();
  glm::quat rotation = transform().rotation();
  glm::quat toLocal = glm::inverse(rotation);
  for (Collider* c : world_->colliders_) {
    if (c->body_ != this || c->isTrigger) continue;
    WorldBox box = c->Bounds();  // the shape sits at the centre of its bounds
    // With the object unrotated at (10, 0, 0), a box centred at (11, 0, 0) and centerOfMass (0,
    // -0.5, 0), the child sits at (1, 0.5, 0) from the body's origin.
    glm::vec3 offset = toLocal * (box.center - position) - centerOfMass;
    btTransform local(Bt(toLocal * glm::quat_cast(box.axes)), Bt(offset));
    childShapes_.push_back(c->CreateShape());
    childColliders_.push_back(c);
    shape_->addChildShape(local, childShapes_.back().get());
  }
  bool solid = !childShapes_.empty();
  if (!solid) {
    // A body without solid colliders still moves; a tiny sphere gives Bullet something to carry.
    childShapes_.push_back(std::make_unique<btSphereShape>(0.05f));
    // The null entry keeps this list aligned with the compound's child indices.
    childColliders_.push_back(nullptr);
    shape_->addChildShape(btTransform::getIdentity(), childShapes_.back().get());
  }

  // Bullet treats zero mass as immovable, so a dynamic body with mass 0 gets 0.001 instead.
  float m = kinematic_ ? 0.0f : std::max(mass, 1e-3f);
  btVector3 inertia(0, 0, 0);
  if (m > 0.0f) shape_->calculateLocalInertia(m, inertia);
  if (!body_) {
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, shape_.get(), inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(2);
    body_->setUserPointer(this);
  } else {
    // Reusing the body keeps pointers from body() valid across rebuilds.
    body_->setCollisionShape(shape_.get());
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
  }
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  body_->setDamping(linearDamping, angularDamping);
  body_->setFriction(friction);
  body_->setActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  if (kinematic_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Swept-sphere CCD: a body that moves more than its own thickness in a substep is not let through.
  btVector3 lo, hi;
  shape_->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 extent = hi - lo;
  // Extents of 2 x 1 x 4 give thin = 0.5, a motion threshold of 0.25 and a swept radius of 0.4.
  float thin = 0.5f * std::min(extent.x(), std::min(extent.y(), extent.z()));
  body_->setCcdMotionThreshold(kinematic_ ? 0.0f : thin * 0.5f);
  body_->setCcdSweptSphereRadius(thin * 0.8f);

  Place(position, rotation);
  Remember();
  // Added last, because Bullet chooses the default collision group from the body's flags at this
  // moment.
  dynamics.addRigidBody(body_.get());
  inWorld_ = true;
  shapeDirty_ = false;
}

// Exact comparison works because Remember reads the pose back from the transform, so rounding
// there does not look like a move.
void Rigidbody::PullPose() {
  glm::vec3 position = transform().position();
  glm::quat rotation = transform().rotation();
  // A kinematic body always follows; a dynamic one moved by hand is teleported.
  if (!kinematic_ && position == lastPosition_ && rotation == lastRotation_) return;
  Place(position, rotation);
  Remember();
}

void Rigidbody::PushPose() {
  if (kinematic_) return;
  const btTransform& t = body_->getWorldTransform();
  glm::quat rotation = Glm(t.getRotation());
  // Rotation is needed first: it turns the centre of mass offset that is subtracted from the
  // origin.
  transform().SetRotation(rotation);
  transform().SetPosition(Glm(t.getOrigin()) - rotation * centerOfMass);
  Remember();
}

}  // namespace cs
