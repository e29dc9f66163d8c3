/*
 * Caches the object's Animator in Start, then turns one random draw into its two bools, at start
 * and again on every StopCurrentAnimation call.
 */
#include "game/scenery/DanceController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

void DanceController::Start() {
  anim = GetComponent<cs::Animator>();
  PickRandomAnimation();
}

void DanceController::StopCurrentAnimation() {
  PickRandomAnimation();
}

void DanceController::PickRandomAnimation() {
  randomValue = cs::Random::Range(0, 2);
  auto* a = anim.get();
  if (!a) return;
  // Both flags are written each time, so the earlier pick is cleared.
  a->SetBool("Rallying", randomValue == 1);
  a->SetBool("Cheering", randomValue == 0);
}

}  // namespace game
