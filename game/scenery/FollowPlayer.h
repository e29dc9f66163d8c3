#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// On the object named "playerPoint": stays on the player's car. Elsewhere it only keeps track.
class FollowPlayer : public cs::Component {
 public:
  cs::Ref<cs::GameObject> target;

  void Start() override;
  void Update() override;
};

}  // namespace game
