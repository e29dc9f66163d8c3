#pragma once
#include "engine/core/Routine.h"
#include "game/gameplay_ui/BaseUI.h"

namespace game {

// The failure panel: each time it opens, the fail interstitial follows a moment later.
class GameOverUI : public BaseUI {
 public:
  void OnEnable() override;

 private:
  cs::Routine FailAdAfterDelay();
};

}  // namespace game
