#include "game/menus/LevelBtnController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/Text.h"
#include "game/common/Grade.h"
#include "game/common/UiRefs.h"
#include "game/replay/ReplayStore.h"

namespace game {

void LevelBtnController::Start() {
  if (auto* label = levelNoText.get()) label->text = "LEVEL " + std::to_string(levelNoToDisplay);
  SetLabel(bestTimeText, "");
  SetLabel(bestStarsText, "");
  auto run = ReplayStore::Load(levelNoToDisplay);
  if (!run) return;
  // Whole seconds from 0 to 99:59 whatever the file said: a cast of a float past int's range is
  // undefined, and a park a frame after the clock showed 0 leaves a hair below it.
  float shown = std::isfinite(run->timeLeft) ? std::clamp(run->timeLeft, 0.0f, 99 * 60 + 59.0f) : 0.0f;
  int left = static_cast<int>(shown);
  char text[32];
  std::snprintf(text, sizeof text, "BEST %02d:%02d LEFT", left / 60, left % 60);
  SetLabel(bestTimeText, text);
  std::string stars;
  for (int i = Grade::StarsFor(run->timeLeft, limit); i > 0; --i) stars += "\u2605";
  SetLabel(bestStarsText, stars);
}

}  // namespace game
