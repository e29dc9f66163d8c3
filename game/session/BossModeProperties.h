#pragma once
#include "engine/core/Component.h"
#include "game/session/EndlessTrack.h"

namespace game {

// Makes an endless piece a boss section: while it is the newest piece the race clock shows its
// own short time instead.
class BossModeProperties : public cs::Component {
 public:
  BossMode mode = BossMode::Bridges;
  float timeToCross = 10.0f;

  void SetBossModeProperties();
};

}  // namespace game
