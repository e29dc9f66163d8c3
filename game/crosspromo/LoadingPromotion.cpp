/*
 * Ties the full-screen promotion to its component's enabled state, showing and hiding it.
 */
#include "game/crosspromo/LoadingPromotion.h"

#include "game/crosspromo/CrossPromoPrefabs.h"

namespace game {

void LoadingPromotion::OnEnable() {
  ShowLoadingPromotion();
}

void LoadingPromotion::OnDisable() {
  HideLoadingPromotion();
}

}  // namespace game
