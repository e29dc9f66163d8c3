/*
 * Passes this piece's boss mode and time to the running GameManager.
 */
#include "game/session/BossModeProperties.h"

#include "game/session/GameManager.h"

namespace game {

void BossModeProperties::SetBossModeProperties() {
  if (auto* gm = GameManager::instance) gm->SetBossMode(mode, timeToCross);
}

}  // namespace game
