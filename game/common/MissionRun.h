#pragma once
#include <optional>

namespace game {

// A game started from the mission grid: its difficulty and level, kept for the life of the
// process like the grid's own choices, so the main list's saved progress and choice stay as they
// were. The menu ends it when it opens again.
struct MissionRun {
  int mode = 1;  // 1 easy, 2 medium, 3 hard
  int level = 1;
  // Where a clear's tile stars go: the grid that started the run, which the race does not know.
  void (*recordClear)(int mode, int level, int stars) = nullptr;

  static std::optional<MissionRun> current;

  // The difficulties differ in the clock and in the help: easy gives half as much time again and
  // always the parking aids, medium the level's own clock and the aids as the player set them,
  // hard three quarters of the clock and no guide arrow or aids at all.
  static float ClockShare(int mode) { return mode == 1 ? 1.5f : mode == 3 ? 0.75f : 1.0f; }
  float ClockShare() const { return ClockShare(mode); }
  bool Hints() const { return mode != 3; }
  bool AidsAlwaysOn() const { return mode == 1; }
};

}  // namespace game
