#pragma once
#include "engine/input/Input.h"
#include "engine/physics/DrivingSource.h"

namespace game {

// The player driving: the input system's driving axes, which the keys, the pads, the on-screen
// buttons and touch all feed as the player has bound them.
class PlayerBindings : public cs::DrivingSource {
 public:
  cs::DrivingAxes Drive(const cs::CarController&) override { return cs::Input::Axes(); }
};

}  // namespace game
