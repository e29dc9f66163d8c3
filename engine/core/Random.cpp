/*
 * Maps draws from the current engine's one shared generator to ranges, so the order and number of
 * calls decide what a seed produces.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace cs {

void Random::Seed(std::uint32_t seed) {
  Engine::Current().rng().seed(seed);
}

std::uint32_t Random::Below(std::mt19937& generator, std::uint32_t count) {
  if (count == 0) return 0;
  // Draws at or above the largest multiple of count would favour the low results; they are drawn again.
  const std::uint32_t rejectFrom = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / count * count);
  for (;;) {
    std::uint32_t draw = static_cast<std::uint32_t>(generator());
    // For count 6 rejectFrom is 4294967292, so the top four draws are repeated. When count is a
    // power of two, 2^32 itself is cut to 0, which means no draw is rejected.
    if (rejectFrom == 0 || draw < rejectFrom) return draw % count;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span of two ints can overflow int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(Engine::Current().rng(), span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // An empty range uses up no draw.
  if (maxInclusive <= minInclusive) return minInclusive;
  float u = Unit(static_cast<std::uint32_t>(Engine::Current().rng()()));
  return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

}  // namespace cs
