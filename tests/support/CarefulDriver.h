#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class CarController;
class InputSystem;
}  // namespace cs

namespace game {
class Parking;
}  // namespace game

namespace game::test {

// A careful first try by hand, on the keyboard: full keys or none, a look every quarter second,
// half the bot's pace, a stop to look before the bay, a slow creep in and, when the car stands
// short or askew of the bay, a short back-up and another go. It follows what the guide arrow
// shows (the level's waypoints, then the bay), backing in where the bay asks for it.
class CarefulDriver : public cs::Component {
 public:
  static constexpr float kReaction = 0.25f;  // s between looks; the keys stay as they were between
  static constexpr float kCruise = 15.0f;    // km/h on the way
  static constexpr float kTurning = 9.0f;    // km/h with the next point well off the nose
  static constexpr float kCreep = 4.5f;      // km/h for the last metres, forwards or back
  static constexpr float kLook = 1.5f;       // s stopped before the bay
  static constexpr int kTries = 4;           // goes at the bay before it gives up

  enum class Phase { Waiting, Driving, Looking, Parking, BackingOut, Done };
  Phase phase() const { return phase_; }
  int tries() const { return tries_; }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Keys {
    bool accelerate = false, brake = false, left = false, right = false, handbrake = false;
    float steerFor = 0.0f;  // s of the look's interval the steering key is held
  };
  void Begin();
  // Keys towards `target` at `speed` km/h (negative backs up), nose or tail first.
  Keys Toward(const cs::CarController& car, glm::vec3 target, float speed) const;
  Keys Stop(const cs::CarController& car) const;
  // How far short of the bay's centre the car stands along the bay, and how far off its line.
  glm::vec2 BayOffset(const cs::CarController& car) const;
  bool AllWheelsIn() const;
  void Send(cs::InputSystem& input, const Keys& k);

  Phase phase_ = Phase::Waiting;
  std::vector<glm::vec3> route_;
  std::size_t next_ = 0;
  glm::vec3 bay_{0.0f};
  glm::vec3 bayAxis_{0.0f, 0.0f, 1.0f};  // the way a parked car faces
  bool reverseIn_ = false;
  float sinceLook_ = kReaction;
  float phaseTime_ = 0.0f;
  float stoodFor_ = 0.0f;
  cs::Ref<Parking> parking_;
  glm::vec3 backOutFrom_{0.0f};
  int tries_ = 0;
  Keys keys_;
};

}  // namespace game::test
