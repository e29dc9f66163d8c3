/*
 * Turns its object about the y axis by the frame's summed touch movement, or slowly when there is
 * none; LateUpdate clears the sum after Update.
 */
#include "game/scenery/CharacterRotation.h"

#include "engine/core/Time.h"

namespace game {

void CharacterRotation::TouchMoved(float horizontal) {
  touchDelta_ += horizontal;
  touchMoving_ = true;
}

void CharacterRotation::Update() {
  float dt = cs::Time::deltaTime();
  float degrees = touchMoving_ ? touchDelta_ * speed * -0.8f * dt : speed * -0.1f * dt;
  transform().Rotate({0.0f, degrees, 0.0f});
}

void CharacterRotation::LateUpdate() {
  touchDelta_ = 0.0f;
  touchMoving_ = false;
}

}  // namespace game
