/*
 * Decides, whenever its panel is enabled, whether the button for a demo or replay is shown.
 */
#include "game/replay/ShowOffer.h"

#include "game/common/UiRefs.h"
#include "game/replay/ReplayStore.h"
#include "game/session/GameManager.h"

namespace game {

void ShowOffer::OnEnable() {
  GameManager* gm = GameManager::instance;
  bool levelRun = gm && gm->ModeName == GameMode::Normal && !ShowRun::Instance;
  bool offered = false;
  if (levelRun && kind == LevelShow::Kind::Demo) {
    // Counted before asking, so the failure that opened this panel is included in the streak.
    LevelShow::NoteFailure(gm->levelNo);
    offered = LevelShow::OffersWatchHow(gm->levelNo);
  } else if (levelRun) {
    offered = ReplayStore::Load(gm->levelNo).has_value();
  }
  Show(button, offered);
}

}  // namespace game
