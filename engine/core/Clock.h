#pragma once
#include <cstdint>

namespace cs {

// The two clocks of a frame. Game time is real time scaled by timeScale; real time never stops.
struct Clock {
  static constexpr double kFixedDelta = 0.02;
  static constexpr double kMaxDelta = 0.1;

  double time = 0.0;               // game seconds since start
  double deltaTime = 0.0;          // game seconds of this frame
  double unscaledTime = 0.0;       // real seconds since start
  double unscaledDeltaTime = 0.0;  // real seconds of this frame
  double fixedTime = 0.0;          // game time of the last fixed step
  double fixedAccumulator = 0.0;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace cs
