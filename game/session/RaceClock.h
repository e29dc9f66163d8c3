#pragma once

namespace game {

// The race clock: counts down in game time from the level's limit, and has run out just before
// zero. Boss sections park and restore it (EndlessTrack).
class RaceClock {
 public:
  static constexpr float kExpiry = 0.1f;

  float currentTime = 0.0f;
  float limit = 0.0f;    // what it started from
  float minutes = 0.0f;  // whole minutes left, as last shown
  float seconds = 0.0f;  // whole seconds past them

  void Start(float from) { limit = currentTime = from; }
  bool Expired() const { return currentTime < kExpiry; }
  // Counts `delta` down and splits what is left into whole minutes and seconds.
  void Tick(float delta);
};

}  // namespace game
