#include "game/session/BossModeProperties.h"

namespace game {

void BossModeProperties::SetBossModeProperties() {
  if (auto* gm = GameManager::instance) gm->SetBossMode(mode, timeToCross);
}

}  // namespace game
