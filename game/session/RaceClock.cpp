/*
 * Splits the remaining time for display: 125.5 gives 2 minutes and 5 seconds.
 */
#include "game/session/RaceClock.h"

#include <cmath>

namespace game {

void RaceClock::Tick(float delta) {
  currentTime -= delta;
  minutes = std::floor(currentTime / 60.0f);
  seconds = std::floor(currentTime - 60.0f * minutes);
}

}  // namespace game
