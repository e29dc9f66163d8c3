#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Animator;
}

namespace game {

// A spectator that cheers or rallies, picking again at random whenever an animation ends.
class DanceController : public cs::Component {
 public:
  cs::Ref<cs::Animator> anim;
  int randomValue = 0;

  void Start() override;
  void StopCurrentAnimation();

 private:
  void PickRandomAnimation();
};

}  // namespace game
