#pragma once
#include "engine/physics/DrivingAxes.h"

namespace cs {

class CarController;

// What drives a car: the car asks it once each fixed step, just before it acts, for the axes of
// that step (a player's bindings, a bot, a recorded run).
class DrivingSource {
 public:
  virtual ~DrivingSource() = default;
  virtual DrivingAxes Drive(const CarController& car) = 0;
};

// Shown the axes of every fixed step as the car acts on them; it drives nothing.
class DrivingObserver {
 public:
  virtual ~DrivingObserver() = default;
  virtual void Stepped(const DrivingAxes& axes) = 0;
};

}  // namespace cs
