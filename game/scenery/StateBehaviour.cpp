/*
 * Hooks the animator's state-exit callback in Awake; the callback holds a Ref and checks it at
 * each call, not a bare this pointer.
 */
#include "game/scenery/StateBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/scenery/DanceController.h"

namespace game {

void StateBehaviour::Awake() {
  auto* animator = GetComponent<cs::Animator>();
  if (!animator) return;
  cs::Ref<StateBehaviour> self = this;
  animator->onStateExit = [self](const std::string&) {
    if (auto* me = self.get())
      if (auto* dancer = me->GetComponent<DanceController>()) dancer->StopCurrentAnimation();
  };
}

}  // namespace game
