#pragma once

namespace game {

// The car's fuel: burnt per tick of game time while the throttle is held, so the burn does not
// follow the frame rate; empty once a frame finds nothing left.
class FuelTank {
 public:
  static constexpr double kTick = 1.0 / 60.0;

  float fuelValue = 100.0f;
  bool isFuelEmpty = false;
  float fuelValToDecrement = 0.4f;  // burnt per tick with the throttle held

  void Fill(float capacity) { fuelValue = capacity; }
  // One frame of `delta` game time: raises the empty flag when nothing is left, then burns.
  void Burn(double delta, bool throttleHeld);

 private:
  double unburnt_ = 0.0;  // game time with the throttle held, below one tick
};

}  // namespace game
