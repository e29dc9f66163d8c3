#pragma once

namespace game {

class GameManager;

// A mission game's progress, kept in its grid's keys: a clear records the session's grade as
// tile stars, and a clear or a skip opens the next tile of the mission's mode.
struct MissionProgress {
  // Records the session's clear when it comes, while a mission game is on.
  static void Follow(GameManager& session);
  // A skip-level video paid: the next tile opens, with no stars for this one.
  static void Skip();
};

}  // namespace game
