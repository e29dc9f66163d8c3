#pragma once
#include "engine/core/Random.h"
#include "game/session/BossModeProperties.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {

// The real gameplay scene in endless mode, with the track pieces of content/tracks.json.
class EndlessSessionFixture : public SessionFixture {
 protected:
  GameManager& OpenEndless() {
    cs::PlayerPrefs::SetInt("Mode", 2);
    engine.LoadScene(kGamePlayScene);
    engine.Step();
    engine.Step();
    return *GameManager::instance;
  }
  static bool IsBoss(const cs::GameObject* piece) {
    return piece && piece->GetComponent<BossModeProperties>();
  }
};

}  // namespace game::test
