#pragma once
#include <cstdint>
#include <random>

namespace cs {

// The engine's seeded generator; game randomness goes through here so runs can be replayed. The
// mapping from the generator's numbers to ranges is the game's own (the standard distributions
// differ between standard libraries), so a seed plays the same game on every build.
struct Random {
  static void Seed(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // returns min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]

  // The mapping itself, for any 32-bit generator: a whole number below `count` (0 when count is 0),
  // without bias; and a float in [0, 1) from one draw's top 24 bits.
  static std::uint32_t Below(std::mt19937& generator, std::uint32_t count);
  static float Unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }
};

}  // namespace cs
