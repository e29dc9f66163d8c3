/*
 * Plays the tweens of all the gate's parts forward when an object tagged "Player" enters and
 * backward when it leaves, skipping empty references.
 */
#include "game/vehicle/Gate.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TweenRotation.h"

namespace game {

void Gate::OnTriggerEnter(cs::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Swing(true);
}

void Gate::OnTriggerExit(cs::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Swing(false);
}

void Gate::Swing(bool open) {
  for (auto& part : gate)
    if (auto* tween = part.get()) {
      tween->SetEnabled(true);
      tween->Play(open);
    }
}

}  // namespace game
