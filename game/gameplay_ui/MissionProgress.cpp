/*
 * Passes clears and skips on to the running mission's recordClear callback, if there is one.
 * Follow subscribes only when a mission is already on, so it has to be set before the session is
 * followed.
 */
#include "game/gameplay_ui/MissionProgress.h"

#include "game/common/Grade.h"
#include "game/common/MissionRun.h"
#include "game/session/GameManager.h"

namespace game {

void MissionProgress::Follow(GameManager& session) {
  if (!MissionRun::current) return;
  session.events.completed.AddListener([](int) {
    // Looked up again when the clear comes, as the mission or session may have gone since.
    auto& mission = MissionRun::current;
    auto* gm = GameManager::instance;
    if (mission && gm && mission->recordClear)
      mission->recordClear(mission->mode, gm->levelNo, Grade::TileStars(gm->GetStarCount()));
  });
}

void MissionProgress::Skip() {
  if (auto& mission = MissionRun::current; mission && mission->recordClear)
    mission->recordClear(mission->mode, mission->level, 0);
}

}  // namespace game
