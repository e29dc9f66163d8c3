/*
 * Draws numbers from the current engine's one generator, so each draw shifts the sequence for
 * later callers, and a replay needs the same seed and the same order of calls.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/Engine.h"

namespace cs {

void Random::Seed(std::uint32_t seed) {
  Engine::Current().rng().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine::Current().rng());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Engine::Current().rng());
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

}  // namespace cs
