#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/DrivingSource.h"

namespace cs {
class CarController;
}  // namespace cs

namespace game {

class GameManager;
class LevelRoute;
class PlayerController;

// Turns the driving bot on or off for every gameplay scene from now on (`--autoplay`,
// `autoplay on|off`).
void SetAutoplay(bool on);
bool AutoplayEnabled();

// The driving bot: once the race is on it drives the chosen car along the level's route into the
// bay (backing in where the bay asks for it) and holds it there. It is one of the car's drivers:
// with autoplay on it takes the player's car; a "Watch how" demo drives with it step by step.
// In endless mode it drives on along the routes of the pieces as they are placed, at road speed.
class AutoPilot : public cs::Component, public cs::DrivingSource {
 public:
  enum class Phase { Waiting, Forward, Stopping, Reverse, Holding };

  Phase phase() const { return phase_; }
  // What it asked of the car on its last step, as the car's axes.
  cs::DrivingAxes commanded() const { return commanded_; }

  void FixedUpdate() override;
  void OnDisable() override;
  // This step's controls for `car`, worked out from where it stands.
  cs::DrivingAxes Drive(const cs::CarController& car) override;

 private:
  struct Controls {
    float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
    bool handbrake = false;
  };

  // How fast it drives and how far ahead it aims.
  struct Pace {
    float cruise = 28.0f;        // km/h on the straight
    float corner = 13.0f;        // km/h through a right-angle turn
    float lookAhead = 5.0f;      // m along the path at a standstill
    float lookAheadTime = 0.0f;  // s of travel added to it
  };

  void Begin(const LevelRoute& route, const glm::vec3& carPosition);
  void BeginEndless(const glm::vec3& carPosition);
  // Adds the newest endless piece's route when one has been placed; keeps the path short.
  void FollowPieces(const GameManager& gm);
  // After a respawn: on from the leg nearest the car.
  void Rejoin(const glm::vec3& carPosition);
  Controls Follow(const cs::CarController& car, bool reverse, bool& arrived);
  Controls Hold(const cs::CarController& car) const;
  void Release();

  Phase phase_ = Phase::Waiting;
  std::vector<glm::vec3> path_;
  std::size_t segment_ = 0;
  glm::vec3 bayCenter_{0.0f};
  bool reverseIn_ = false;
  cs::Ref<PlayerController> player_;  // the car taken by autoplay
  cs::DrivingAxes commanded_;
  bool endless_ = false;
  Pace pace_;
  cs::Ref<cs::GameObject> lastPiece_;
};

}  // namespace game
