#include "game/gameplay_ui/GameOverUI.h"

#include "game/ads/AdsManager.h"

namespace game {

void GameOverUI::OnEnable() {
  StartRoutine(FailAdAfterDelay());
}

// Game time: stands still while the panel freezes the game.
cs::Routine GameOverUI::FailAdAfterDelay() {
  co_await cs::Seconds(1.2);
  if (auto* ads = AdsManager::Instance) ads->OnGameFail();
}

}  // namespace game
