#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/TriggerEvents.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace cs {

class Collider;
class Rigidbody;
class CarController;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;    // the solid collider hit
  Rigidbody* rigidbody = nullptr;  // its body, when it has one
};

// The physics of the engine: Bullet's world stepped once per fixed step (50 Hz), then the trigger
// events. Components find it through Current() and register themselves while enabled.
class PhysicsWorld : public EngineSystem {
 public:
  // Bullet substeps per fixed step: two 10 ms steps keep fast cars out of kerbs.
  static constexpr int kSubsteps = 2;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, or null when there is none.
  static PhysicsWorld* Current();

  void FixedStep(double dt) override;

  void SetGravity(const glm::vec3& g);
  // The nearest solid collider along the segment, skipping the given body (the camera's car).
  bool Raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
               const Rigidbody* ignore = nullptr) const;

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  std::uint64_t stepCount() const { return steps_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CarController;

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void Add(CarController* car);
  void Remove(CarController* car);
  void SyncStaticCollider(Collider& c);
  static Rigidbody* BodyOf(Collider& c);  // the nearest body in the world on c's object or above

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<CarController*> cars_;
  TriggerEvents triggers_;
  unsigned nextSerial_ = 1;
  std::uint64_t steps_ = 0;
};

}  // namespace cs
