#pragma once
#include <cstdint>

namespace cs {

// Read access to the running engine's clocks, as game code expects it.
struct Time {
  static float deltaTime();  // the fixed delta inside FixedUpdate
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace cs
