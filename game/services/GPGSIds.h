#pragma once

namespace game {

// The service's identifiers for this game, as registered with it; content/config.json lists the
// same ids for the desktop service.
class GPGSIds {
 public:
  GPGSIds() = delete;

  static constexpr const char* leaderboard_world_ranking = "CSLB-WORLDRANK-001";
  static constexpr const char* achievement_unlock_level = "CSAC-UNLOCKLVL-001";
};

}  // namespace game
