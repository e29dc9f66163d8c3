/*
 * Draws 0 or 1 at start and again whenever it is told that an animation ended, then sets both
 * animator flags from it, so exactly one is true.
 */
#include "game/scenery/DanceController.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace game {

void DanceController::Start() {
  anim = GetComponent<cs::Animator>();
  PickRandomAnimation();
}

void DanceController::StopCurrentAnimation() {
  PickRandomAnimation();
}

void DanceController::PickRandomAnimation() {
  randomValue = std::uniform_int_distribution<int>(0, 1)(cs::Engine::Current().rng());
  auto* a = anim.get();
  if (!a) return;
  a->SetBool("Rallying", randomValue == 1);
  a->SetBool("Cheering", randomValue == 0);
}

}  // namespace game
