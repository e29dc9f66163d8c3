#include "game/gameplay_ui/LevelCompleteUI.h"

#include <string>

#include "engine/core/Random.h"
#include "game/common/UiRefs.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/settings/Constants.h"

namespace game {

void LevelCompleteUI::Start() {
  levelBonus = 100;
  starBonus = 50;
  Driftbonus = cs::Random::Range(100, 300);
  totalBonus = levelBonus + Driftbonus + starBonus;
  SetLabel(levelBonus_lbl, std::to_string(levelBonus));
  SetLabel(starCollectBonus_lbl, std::to_string(starBonus));
  SetLabel(Drift_label, std::to_string(Driftbonus));
  SetLabel(totalBonus_lbl, std::to_string(totalBonus));
  Constants::SetTotalScore(totalBonus);
}

// The bay opens the panel itself, ahead of the session; the stars start with it either way.
void LevelCompleteUI::OnEnable() {
  if (auto* u = ui.get()) u->LevelClearPanelOpened();
}

}  // namespace game
