#include "game/menus/LevelBtnController.h"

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
  int left = static_cast<int>(run->timeLeft);
  char text[32];
  std::snprintf(text, sizeof text, "BEST %02d:%02d LEFT", left / 60, left % 60);
  SetLabel(bestTimeText, text);
  std::string stars;
  for (int i = Grade::StarsFor(run->timeLeft, limit); i > 0; --i) stars += "\u2605";
  SetLabel(bestStarsText, stars);
}

}  // namespace game
