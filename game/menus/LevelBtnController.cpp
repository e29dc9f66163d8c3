#include "game/menus/LevelBtnController.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void LevelBtnController::Start() {
  if (auto* label = levelNoText.get()) label->text = "LEVEL " + std::to_string(levelNoToDisplay);
}

}  // namespace game
