/*
 * Answers game code's time queries from the current engine's clock, narrowing the clock's times to
 * float on the way out.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace cs {

float Time::deltaTime() {
  const Clock& c = Engine::Current().clock();
  return static_cast<float>(c.inFixedStep ? Clock::kFixedDelta : c.deltaTime);
}
float Time::time() {
  return static_cast<float>(Engine::Current().clock().time);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Engine::Current().clock().unscaledDeltaTime);
}
float Time::unscaledTime() {
  return static_cast<float>(Engine::Current().clock().unscaledTime);
}
float Time::fixedDeltaTime() {
  // A constant of Clock, so this one works without a running engine.
  return static_cast<float>(Clock::kFixedDelta);
}
float Time::timeScale() {
  return Engine::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so -0.5 stops scaled time; there is no upper limit.
  Engine::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
std::uint64_t Time::frameCount() {
  return Engine::Current().clock().frameCount;
}

}  // namespace cs
