#pragma once
#include "engine/core/Object.h"
#include "game/gameplay_ui/BaseUI.h"

namespace cs {
class Text;
}

namespace game {

class UIManager;

// The level-complete panel: its bonus lines are drawn and added to the score total the first
// time the panel is shown.
class LevelCompleteUI : public BaseUI {
 public:
  cs::Ref<cs::Text> levelBonus_lbl;
  cs::Ref<cs::Text> starCollectBonus_lbl;
  cs::Ref<cs::Text> Drift_label;
  cs::Ref<cs::Text> totalBonus_lbl;
  int levelBonus = 100;
  int starBonus = 50;
  int Driftbonus = 0;
  int totalBonus = 0;
  cs::Ref<UIManager> ui;  // told when the panel opens, whoever opened it

  // Replaces the base's start: computes the bonuses and does not look up the audio controller.
  void Start() override;
  void OnEnable() override;
};

}  // namespace game
