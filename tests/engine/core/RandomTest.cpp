#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace cs {
namespace {

// A seed gives the same draws on every build: the mapping to ranges is the game's own, so these
// values hold for every standard library (the standard distributions differ between them).
TEST(RandomTest, ASeedDrawsTheSameNumbersEverywhere) {
  Engine engine;
  Random::Seed(12345);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
  std::vector<float> floats;
  for (int i = 0; i < 3; ++i) floats.push_back(Random::Range(-1.0f, 1.0f));
  EXPECT_EQ(ints, (std::vector<int>{90, 81, 85, 53, 84, 37}));
  EXPECT_EQ(floats, (std::vector<float>{-0.59087956f, 0.652872205f, 0.135450006f}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, WholeNumbersCoverTheirRangeWithoutBias) {
  std::mt19937 generator(7);
  // A count that does not divide 2^32: the largest multiple of it is where draws are taken again.
  constexpr std::uint32_t kCount = 3'000'000'000u;
  int low = 0;
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t v = Random::Below(generator, kCount);
    ASSERT_LT(v, kCount);
    low += v < kCount / 2;
  }
  EXPECT_NEAR(low, 10000, 400);  // plain modulo would put two thirds below half
  EXPECT_EQ(Random::Below(generator, 0), 0u);
  EXPECT_EQ(Random::Unit(0xffffffffu), 1.0f - 0x1p-24f);
  EXPECT_EQ(Random::Unit(0), 0.0f);
}

}  // namespace
}  // namespace cs
