#pragma once

namespace game {

// The grade of a finished level: the time left on its clock against the limit the clock started
// from. At least half of the limit left earns 5 stars, at least a quarter 3, anything less 2; a
// finished level always earns some stars.
struct Grade {
  static constexpr int kTop = 5, kMiddle = 3, kLow = 2;
  static constexpr float kTopShare = 0.5f, kMiddleShare = 0.25f;

  static int StarsFor(float timeLeft, float limit) {
    return timeLeft >= limit * kTopShare ? kTop : timeLeft >= limit * kMiddleShare ? kMiddle : kLow;
  }
  // The mission grid's tiles carry three stars: the top grade fills them, the lowest shows one.
  static int TileStars(int stars) { return stars >= kTop ? 3 : stars >= kMiddle ? 2 : stars > 0 ? 1 : 0; }
};

}  // namespace game
