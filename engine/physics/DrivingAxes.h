#pragma once

namespace cs {

// What the driver asks for this frame; the input layer writes it, the car reads it.
struct DrivingAxes {
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1; held at a standstill it reverses
  float steer = 0.0f;     // -1 (left) .. 1 (right)
  bool handbrake = false;
};

}  // namespace cs
