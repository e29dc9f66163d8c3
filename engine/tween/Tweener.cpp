/*
 * Advances a factor between 0 and 1 each frame and passes its eased value to Apply. Play sets the
 * direction and restarts the delay, but keeps the factor where it stands.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace cs {

void Tweener::Play(bool forward) {
  forward_ = forward;
  playing_ = true;
  delayLeft_ = delay;
  SetEnabled(true);
}

void Tweener::ResetToBeginning() {
  playing_ = false;
  SetFactor(forward_ ? 0.0f : 1.0f);
}

void Tweener::SetFactor(float factor) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  Sample();
}

void Tweener::Update() {
  if (!playing_) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // With 0.010 s of delay left and a 0.016 s frame, 0.006 s goes into the tween.
    dt = -delayLeft_;  // what is left of this frame after the delay
  }
  // A duration of 0 covers the whole way in one step.
  float step = duration > 0.0f ? dt / duration : 1.0f;
  float f = factor_ + (forward_ ? step : -step);
  // Frame times summed in floats miss the end by a hair; that hair is the end.
  constexpr float kEndSlack = 1e-5f;
  if (forward_ && f > 1.0f - kEndSlack && f < 1.0f) f = 1.0f;
  if (!forward_ && f < kEndSlack && f > 0.0f) f = 0.0f;
  bool ended = false;
  if (f > 1.0f || f < 0.0f) {
    switch (loop) {
      case Loop::None:
        f = std::clamp(f, 0.0f, 1.0f);
        ended = true;
        break;
      case Loop::Restart:
        // Keeps the overshoot: 1.2 becomes 0.2, and in reverse -0.2 becomes 0.8.
        f -= std::floor(f);
        break;
      case Loop::PingPong:
        // Reflects the overshoot: 1.2 becomes 0.8, and -0.2 becomes 0.2.
        f = f > 1.0f ? 2.0f - f : -f;
        forward_ = !forward_;
        break;
    }
  } else if (loop == Loop::None && (forward_ ? f >= 1.0f : f <= 0.0f)) {
    ended = true;
  }
  // A ping-pong step longer than the whole range can still land outside after one reflection.
  factor_ = std::clamp(f, 0.0f, 1.0f);
  Sample();
  if (ended) {
    // Cleared before the callback, so onFinished can start a new play.
    playing_ = false;
    if (onFinished) onFinished();
  }
}

}  // namespace cs
