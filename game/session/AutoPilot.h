#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace cs {
class CarController;
class InputSystem;
}  // namespace cs

namespace game {

class LevelRoute;

// Turns the driving bot on or off for every gameplay scene from now on (`--autoplay`,
// `autoplay on|off`).
void SetAutoplay(bool on);
bool AutoplayEnabled();

// The driving bot: once the race is on it drives the chosen car along the level's route into the
// bay (backing in where the bay asks for it) and holds it there, through a controller of its own
// on the input system, so the car sees exactly what a player's stick and triggers would give.
class AutoPilot : public cs::Component {
 public:
  static constexpr int kPad = -100;  // the bot's controller; real controllers have ids from 0

  enum class Phase { Waiting, Forward, Stopping, Reverse, Holding };

  Phase phase() const { return phase_; }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Controls {
    float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
    bool handbrake = false;
  };

  void Begin(const LevelRoute& route, const glm::vec3& carPosition);
  Controls Follow(const cs::CarController& car, bool reverse, bool& arrived);
  Controls Hold(const cs::CarController& car) const;
  void Send(cs::InputSystem& input, const Controls& c);
  void Release();

  Phase phase_ = Phase::Waiting;
  std::vector<glm::vec3> path_;
  std::size_t segment_ = 0;
  glm::vec3 bayCenter_{0.0f};
  bool reverseIn_ = false;
  bool holdingPad_ = false;
};

}  // namespace game
