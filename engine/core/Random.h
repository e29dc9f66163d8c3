#pragma once
#include <cstdint>

namespace cs {

// The engine's seeded generator; game randomness goes through here so runs can be replayed.
struct Random {
  static void Seed(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // returns min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
};

}  // namespace cs
