#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/DrivingSource.h"
#include "engine/ui/Text.h"
#include "game/replay/Replay.h"
#include "game/session/ShowRun.h"

namespace cs {
class CarController;
}

namespace game {

class AutoPilot;
class PlayerController;
class UIManager;

// A level played to the player rather than by them, from the level's start: "Watch how" (the bot
// parks it, in a ghost-tinted car) or "Replay" (the level's best park, fed back step by step).
// Nothing is paid, unlocked, logged or saved. It ends, or is skipped, back on the level's start
// with the countdown.
class LevelShow : public cs::Component, public ShowRun, public cs::DrivingSource {
 public:
  enum class Kind { Demo, Replay };

  // What the run came to when the bay took the car (or the run failed): the physics steps fed,
  // the car's pose and the time left on the step clock.
  struct Outcome {
    bool parked = false;
    std::size_t steps = 0;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    float timeLeft = 0.0f;
  };

  // Reloads the gameplay scene playing `kind` of the selected level.
  static void Play(Kind kind);
  // The show the gameplay scene being built plays, if one was asked for; asked once.
  static std::optional<Kind> TakePending();

  // Failures in a row on one level, counted for this run of the game only, never saved.
  static void NoteFailure(int level);
  static void NoteCompletion();
  static bool OffersWatchHow(int level);

  Kind kind = Kind::Demo;
  cs::Ref<cs::GameObject> banner;  // "DEMO" or "REPLAY", with the SKIP button
  cs::Ref<cs::Text> title;
  cs::Ref<cs::Text> clock;         // the replay's race clock
  cs::Ref<cs::GameObject> notice;  // "Demo not available"
  cs::Ref<cs::Text> noticeText;
  // Seconds the car stays in view after the park before the level restarts.
  float endPause = 2.0f;

  const std::optional<Outcome>& outcome() const { return outcome_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool BotDrives() const override { return kind == Kind::Demo; }
  void RunEnded(bool parked) override;
  // The SKIP button, Esc and the controller's B: back to the level's start at once.
  void Skip();

  // The recorded step, or the bot's, while the show runs; the handbrake once it has ended.
  cs::DrivingAxes Drive(const cs::CarController& car) override;

 private:
  void Tint(cs::GameObject& car);
  void Unavailable();
  cs::Routine EndAfter(float seconds);

  cs::Ref<cs::CarController> car_;
  cs::Ref<PlayerController> player_;
  cs::Ref<AutoPilot> bot_;
  cs::Ref<UIManager> ui_;
  std::optional<Replay> replay_;
  std::optional<Outcome> outcome_;
  std::size_t step_ = 0;
  std::size_t maxSteps_ = 0;
  float limit_ = 0.0f;
  bool ending_ = false;
};

}  // namespace game
