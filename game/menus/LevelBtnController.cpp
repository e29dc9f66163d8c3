/*
 * Fills a level button's texts when it starts: the caption from levelNoToDisplay, then the best
 * time from the saved run, left blank when nothing loads.
 */
#include "game/menus/LevelBtnController.h"

#include <cstdio>
#include <string>

#include "engine/ui/Text.h"
#include "game/replay/ReplayStore.h"

namespace game {

void LevelBtnController::Start() {
  if (auto* label = levelNoText.get()) label->text = "LEVEL " + std::to_string(levelNoToDisplay);
  if (auto* best = bestTimeText.get()) {
    best->text.clear();
    if (auto run = ReplayStore::Load(levelNoToDisplay)) {
      // Fractions are dropped, so 125.7 seconds left reads "02:05".
      int left = static_cast<int>(run->timeLeft);
      char text[32];
      std::snprintf(text, sizeof text, "BEST %02d:%02d LEFT", left / 60, left % 60);
      best->text = text;
    }
  }
}

}  // namespace game
