#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CarController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace cs {

namespace {
constexpr int kStaticCollider = 1;
constexpr int kBody = 2;

// Bullet keeps pools of contact manifolds and collision algorithms, 4096 of each by default
// (about 4 MB, held from start-up on). A level touches a handful at a time, and past the pool
// Bullet allocates from the heap, so a small pool holds every level.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == ignore || !o->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  const btCollisionObject* ignore;
  int childIndex = -1;
};
}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())) {
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Static objects keep their bounds until they move; Bullet would refresh all of them each step.
  dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; any still here must not point at a dead world.
  for (CarController* car : std::vector(cars_)) Remove(car);
  for (Rigidbody* b : std::vector(bodies_)) Remove(b);
  for (Collider* c : std::vector(colliders_)) Remove(c);
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Instance();
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  dynamics_->setGravity(Bt(g));
}

// --- membership

Rigidbody* PhysicsWorld::BodyOf(Collider& c) {
  for (GameObject* o = &c.gameObject(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->IsAlive() && rb->world_) return rb;
  return nullptr;
}

void PhysicsWorld::Add(Collider* c) {
  c->world_ = this;
  if (!c->serial_) c->serial_ = nextSerial_++;
  colliders_.push_back(c);
  c->body_ = BodyOf(*c);
  c->seenPose_ = glm::mat4(0.0f);  // its size may have changed: measure afresh
  c->seenVersion_ = 0;
  c->Measure();
  if (c->isTrigger) return;
  if (c->body_) {
    c->body_->shapeDirty_ = true;
    return;
  }
  c->shape_ = c->CreateShape();
  c->object_ = std::make_unique<btCollisionObject>();
  c->object_->setCollisionShape(c->shape_.get());
  c->object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  c->object_->setUserIndex(kStaticCollider);
  c->object_->setUserPointer(c);
  c->object_->setFriction(0.8f);
  c->object_->setActivationState(ISLAND_SLEEPING);  // Bullet then leaves its bounds alone until it moves
  SyncStaticCollider(*c);
  dynamics_->addCollisionObject(c->object_.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::Remove(Collider* c) {
  std::erase(colliders_, c);
  triggers_.Forget(c);
  if (c->body_ && !c->isTrigger) c->body_->shapeDirty_ = true;
  if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
  c->object_.reset();
  c->shape_.reset();
  c->body_ = nullptr;
  c->world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody* b) {
  b->world_ = this;
  bodies_.push_back(b);
  b->Build();
  // Colliders below it now move with it.
  for (Collider* c : std::vector(colliders_))
    if (BodyOf(*c) != c->body_) c->Refresh();
  if (b->shapeDirty_) b->Build();
}

void PhysicsWorld::Remove(Rigidbody* b) {
  // A car without its body stops (until it is enabled again) rather than drive a body Bullet lost.
  for (CarController* car : std::vector(cars_))
    if (car->body_ == b) car->OnDisable();
  std::erase(bodies_, b);
  if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
  b->inWorld_ = false;
  b->world_ = nullptr;
  b->shapeDirty_ = true;
  for (Collider* c : std::vector(colliders_))
    if (c->body_ == b) c->Refresh();
}

void PhysicsWorld::Add(CarController* car) {
  cars_.push_back(car);
  dynamics_->addAction(car->vehicle_.get());
}

void PhysicsWorld::Remove(CarController* car) {
  std::erase(cars_, car);
  dynamics_->removeAction(car->vehicle_.get());
}

void PhysicsWorld::SyncStaticCollider(Collider& c) {
  const WorldBox& b = c.box_;
  glm::quat q = glm::quat_cast(b.axes);
  c.object_->setWorldTransform(btTransform(Bt(q), Bt(b.center)));
  if (c.object_->getBroadphaseHandle()) dynamics_->updateSingleAabb(c.object_.get());
}

// --- the step

void PhysicsWorld::FixedStep(double dt) {
  for (Rigidbody* b : bodies_) {
    if (b->shapeDirty_) b->Build();
    b->PullPose();
  }
  // Still colliders are measured before the step (they may have been moved by hand), the ones
  // on bodies after it; a static solid tells Bullet only when it has moved.
  for (Collider* c : colliders_)
    if (!c->body_ && c->Measure() && c->object_) SyncStaticCollider(*c);

  float sub = static_cast<float>(dt) / kSubsteps;
  dynamics_->stepSimulation(sub * kSubsteps, kSubsteps, sub);

  for (Rigidbody* b : bodies_) b->PushPose();
  for (CarController* car : cars_) car->AfterStep();
  for (Collider* c : colliders_)
    if (c->body_) c->Measure();
  ++steps_;
  triggers_.Update(colliders_);
}

bool PhysicsWorld::Raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                           const Rigidbody* ignore) const {
  RayCallback cb(Bt(from), Bt(to), ignore ? ignore->body() : nullptr);
  dynamics_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit()) return false;
  hit = {};
  hit.point = Glm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(Glm(cb.m_hitNormalWorld));
  hit.distance = glm::length(to - from) * cb.m_closestHitFraction;
  const btCollisionObject* o = cb.m_collisionObject;
  if (o->getUserIndex() == kStaticCollider) {
    hit.collider = static_cast<Collider*>(o->getUserPointer());
  } else if (o->getUserIndex() == kBody) {
    hit.rigidbody = static_cast<Rigidbody*>(o->getUserPointer());
    auto& children = hit.rigidbody->childColliders_;
    if (cb.childIndex >= 0 && cb.childIndex < static_cast<int>(children.size()))
      hit.collider = children[cb.childIndex];
  }
  return true;
}

}  // namespace cs
