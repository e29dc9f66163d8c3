#include "game/session/FuelTank.h"

#include <cmath>

namespace game {

void FuelTank::Burn(double delta, bool throttleHeld) {
  if (fuelValue <= 0.0f) isFuelEmpty = true;
  if (!throttleHeld) return;
  // Whole ticks since the last burn; the rest waits for the next frame.
  unburnt_ += delta;
  double ticks = std::floor(unburnt_ / kTick + 1e-6);
  unburnt_ -= ticks * kTick;
  fuelValue -= static_cast<float>(ticks) * fuelValToDecrement;
}

}  // namespace game
