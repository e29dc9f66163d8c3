#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/LevelShow.h"

namespace game {

// On a result panel: as the panel opens, shows the button that starts a show when that show is
// on offer. The failure panel counts the failure and offers "Watch how" after two in a row on
// the level; the clear panel offers "Replay" when the level has a saved best park.
class ShowOffer : public cs::Component {
 public:
  LevelShow::Kind kind = LevelShow::Kind::Demo;
  cs::Ref<cs::GameObject> button;

  void OnEnable() override;
};

}  // namespace game
