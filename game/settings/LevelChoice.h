#pragma once
#include "game/settings/Constants.h"

namespace game {

// The one reader and writer of the saved level choices: the mode ("Mode"), the level to play
// ("SelectedLevel") and the highest open level ("CurrentLevel"). A saved value that names no
// level of the installed game reads as the nearest one, and the log says so.
class LevelChoice {
 public:
  LevelChoice() = delete;

  // The levels there are: the installed content's, else the game's ten.
  static int Count();

  // "Mode" keeps its stored values, 1 and 2, which are not the enum's; levels when absent.
  static GameMode Mode();
  static void SetMode(GameMode mode);

  static int Selected();  // 1..Count()
  static void Select(int level);

  // The highest open level: 1..Count(), or Count() + 1 once the last one is cleared.
  static int Unlocked();
  static void SetUnlocked(int level);
};

}  // namespace game
