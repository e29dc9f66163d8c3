#pragma once
#include <filesystem>
#include <optional>

#include "game/replay/Replay.h"

namespace game {

// Each level's best park, one file per level beside the preferences ("replay-<level>.bin"),
// written with the preferences' own durable write.
class ReplayStore {
 public:
  // Where the level's replay lives; empty without a preferences store.
  static std::filesystem::path FileFor(int level);

  // The saved best run of a level, or nullopt when there is none. A damaged file, one of another
  // format, level or content version is refused with one log line and moved aside, so it is
  // never overwritten.
  static std::optional<Replay> Load(int level);

  // Keeps the run when it left more time than the saved best, or when there is none; true when
  // it was saved.
  static bool SaveIfBest(const Replay& run);
};

}  // namespace game
