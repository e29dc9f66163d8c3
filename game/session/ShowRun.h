#pragma once

namespace game {

// A demonstration or a replay playing in the gameplay scene instead of the player's own run.
// While one plays, the session runs no clock and no fuel, pays, unlocks and logs nothing, and
// tells the show how the run ended instead of opening a result panel.
class ShowRun {
 public:
  static inline ShowRun* Instance = nullptr;  // the show of the running gameplay scene, if any

  virtual ~ShowRun() = default;
  virtual bool BotDrives() const = 0;
  // The bay (or the destination) took the car, or the run failed.
  virtual void RunEnded(bool parked) = 0;
};

}  // namespace game
