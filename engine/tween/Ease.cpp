/*
 * Computes each easing curve directly from the progress, keeping no state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace cs {

float Evaluate(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseInQuad:
      return t * t;
    case Ease::EaseOutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::EaseInOutSine:
      return 0.5f - 0.5f * std::cos(pi * t);
    case Ease::EaseOutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      // u runs from -1 to 0, so the start is 1 - c3 + c1 = 0 and the end is 1.
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::EaseOutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      // Four arcs of one parabola, each shifted to its own low point and raised so that it touches
      // 1 where it meets the next.
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace cs
