#include "tests/support/CarefulDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CarController.h"
#include "game/bay/Parking.h"
#include "game/bot/LevelRoute.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/vehicle/PlayerController.h"

namespace game::test {
namespace {

constexpr float kPassed = 3.0f;     // m from a waypoint that counts as through its marker
constexpr float kDeadAngle = 1.5f;  // degrees off the target the keys let be
constexpr float kLineUp = 12.0f;    // m before the bay where the careful look happens
constexpr float kNear = 1.5f;       // m from a marker that counts as through it at a creep

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}

}  // namespace

void CarefulDriver::Begin() {
  GameManager* gm = GameManager::instance;
  const LevelRoute* route = gm->currlevel->GetComponent<LevelRoute>();
  route_ = route->points;
  bay_ = route->bayCenter;
  reverseIn_ = route->reverseIn;
  if (cs::GameObject* bay = route->bay.get()) {
    bayAxis_ = bay->transform().forward();
    parking_ = bay->GetComponent<Parking>();
  }
  next_ = 0;
  phase_ = Phase::Driving;
}

CarefulDriver::Keys CarefulDriver::Toward(const cs::CarController& car, glm::vec3 target, float speed) const {
  Keys k;
  const cs::Transform& t = car.transform();
  glm::vec3 local = glm::inverse(t.rotation()) * (target - t.position());
  bool back = speed < 0.0f;
  float off = glm::degrees(std::atan2(local.x, back ? -local.z : local.z));
  if (std::abs(off) > kDeadAngle) {
    (off > 0.0f ? k.right : k.left) = true;
    // A tap, longer the further off the target is: held through the whole look at 10 degrees.
    k.steerFor = kReaction * std::min(1.0f, std::abs(off) / 10.0f);
  }
  float v = back ? -car.speed() : car.speed(), want = std::abs(speed);
  // Gas to pick up speed, the other pedal to shed it, nothing in between.
  bool faster = v<want - 1.0f, slower = v> want + 2.0f;
  k.accelerate = back ? slower : faster;
  k.brake = back ? faster : slower;
  return k;
}

CarefulDriver::Keys CarefulDriver::Stop(const cs::CarController& car) const {
  Keys k;
  k.brake = car.speed() > 0.5f;
  k.accelerate = car.speed() < -0.5f;
  k.handbrake = true;
  return k;
}

bool CarefulDriver::AllWheelsIn() const {
  const Parking* p = parking_.get();
  return p && p->Wheel_FL && p->Wheel_FR && p->Wheel_BL && p->Wheel_BR;
}

glm::vec2 CarefulDriver::BayOffset(const cs::CarController& car) const {
  glm::vec3 d = bay_ - car.transform().position();
  glm::vec2 axis = glm::normalize(Flat(bayAxis_));
  float along = glm::dot(Flat(d), axis);
  float across = glm::dot(Flat(d), glm::vec2(axis.y, -axis.x));
  return {reverseIn_ ? -along : along, across};
}

void CarefulDriver::FixedUpdate() {
  auto* input = cs::Engine::Current().GetSystem<cs::InputSystem>();
  GameManager* gm = GameManager::instance;
  if (!input || !gm || !gm->playerController || !gm->currlevel) return;
  auto* car = gm->playerController->GetComponent<cs::CarController>();
  if (!car) return;
  if (phase_ == Phase::Waiting) {
    if (!gm->isGameStarted) return;
    Begin();
  }
  float dt = cs::Time::fixedDeltaTime();
  phaseTime_ += dt;
  sinceLook_ += dt;
  if (gm->isGameComplete || gm->isGameOver) phase_ = Phase::Done;
  if (sinceLook_ < kReaction && phase_ != Phase::Done) {
    // Between looks the keys stay, but a steering tap ends when it is due.
    if ((keys_.left || keys_.right) && sinceLook_ >= keys_.steerFor) {
      Keys k = keys_;
      k.left = k.right = false;
      Send(*input, k);
    }
    return;
  }
  sinceLook_ = 0.0f;
  auto enter = [&](Phase p) {
    phase_ = p;
    phaseTime_ = 0.0f;
  };

  glm::vec3 pos = car->transform().position();
  Keys k;
  switch (phase_) {
    case Phase::Waiting:
    case Phase::Done:
      k = Stop(*car);
      break;
    case Phase::Driving: {
      // Backing in, the last marker is where the car stops to reverse: it is not driven past.
      std::size_t through = route_.size() - (reverseIn_ ? 1 : 0);
      while (next_ < through && glm::distance(Flat(pos), Flat(route_[next_])) < kPassed) ++next_;
      // The arrow points at the next marker; past the last it points at the bay.
      glm::vec3 target = next_ < route_.size() ? route_[next_] : bay_;
      float toBay = glm::distance(Flat(pos), Flat(bay_));
      bool last = next_ >= route_.size() || (next_ + 1 == route_.size() && reverseIn_);
      if (reverseIn_ ? last && glm::distance(Flat(pos), Flat(target)) < kPassed + 1.0f : toBay < kLineUp) {
        enter(Phase::Looking);
        k = Stop(*car);
        break;
      }
      glm::vec3 local = glm::inverse(car->transform().rotation()) * (target - pos);
      float off = std::abs(glm::degrees(std::atan2(local.x, local.z)));
      // Slower where the next point is well off the nose, and near the bay.
      k = Toward(*car, target, off > 25.0f || toBay < 2.0f * kLineUp ? kTurning : kCruise);
      break;
    }
    case Phase::Looking:
      k = Stop(*car);
      if (phaseTime_ >= kLook && std::abs(car->speed()) < 0.5f) {
        enter(Phase::Parking);
        stoodFor_ = 0.0f;
        ++tries_;
      }
      break;
    case Phase::Parking: {
      glm::vec2 offset = BayOffset(*car);
      if (offset.x < 0.25f) {
        k = Stop(*car);
        // Stood still a moment: the bay takes the park with all four wheels in it, or the car
        // backs up and tries again.
        stoodFor_ = std::abs(car->speed()) < 0.3f ? stoodFor_ + kReaction : 0.0f;
        if (stoodFor_ >= 1.0f && !AllWheelsIn() && tries_ < kTries) {
          backOutFrom_ = pos;
          enter(Phase::BackingOut);
        }
        break;
      }
      // The markers still ahead at a creep, then aimed past the centre along the bay's line, so
      // the car comes in straight.
      while (!reverseIn_ && next_ < route_.size() && glm::distance(Flat(pos), Flat(route_[next_])) < kNear)
        ++next_;
      glm::vec3 aim = !reverseIn_ && next_ < route_.size() ? route_[next_]
                                                           : bay_ + bayAxis_ * (reverseIn_ ? -6.0f : 3.0f);
      k = Toward(*car, aim, reverseIn_ ? -kCreep : kCreep);
      break;
    }
    case Phase::BackingOut: {
      // Out the way it came in: backing out straight, or pulling forward out of a reverse bay
      // while lining up with it again; then a look and another go.
      if (glm::distance(Flat(pos), Flat(backOutFrom_)) > (reverseIn_ ? 8.0f : 4.0f)) {
        enter(Phase::Looking);
        k = Stop(*car);
        break;
      }
      glm::vec3 away = bay_ + bayAxis_ * (reverseIn_ ? 1.0f : -1.0f) * 14.0f;
      k = Toward(*car, away, reverseIn_ ? kCreep : -kCreep);
      if (!reverseIn_) k.left = k.right = false;
      break;
    }
  }
  Send(*input, k);
}

void CarefulDriver::Send(cs::InputSystem& input, const Keys& k) {
  using cs::DrivingInput;
  auto set = [&](DrivingInput i, bool held) { held ? input.Press(i) : input.Release(i); };
  set(DrivingInput::Accelerate, k.accelerate);
  set(DrivingInput::Brake, k.brake);
  set(DrivingInput::Left, k.left);
  set(DrivingInput::Right, k.right);
  set(DrivingInput::Handbrake, k.handbrake);
  keys_ = k;
}

void CarefulDriver::OnDisable() {
  if (auto* input = cs::Engine::Current().GetSystem<cs::InputSystem>()) Send(*input, {});
}

}  // namespace game::test
