/*
 * Checks float printing and reading in NumberText against fixed tables and, where the standard
 * library has to_chars for floats, against that. Format must give the shortest text that reads
 * back as the same float, and ParseFloat must return its exact bits, so the printing tests start
 * from bit patterns made into floats by FromBits. The parser is also held to a strict form: the
 * whole text must be one number within its type's range, or the result is nullopt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <version>

#include "engine/core/NumberText.h"
#if __cpp_lib_to_chars >= 201611L
#include <charconv>
#endif

#include "engine/core/BitCast.h"

namespace cs {
namespace {

float FromBits(std::uint32_t bits) {
  return BitCast<float>(bits);
}

// The printed forms the desktop build has always saved, so that a save reads the same everywhere.
TEST(NumberText, PrintsTheShortestExactFormAsSavedFilesHaveIt) {
  // Of the plain and exponent forms the shorter wins, and the plain one on a tie: 0.001 and 1e-03
  // both take five characters, while 1e-04 beats 0.0001 by one.
  struct Case {
    std::uint32_t bits;
    const char* printed;
  } const cases[] = {
      {0x3dcccccd, "0.1"},
      {0x449a5000, "1234.5"},
      {0x60ad78ec, "1e+20"},
      {0x80000000, "-0"},
      {0x00000000, "0"},
      {0x33d6bf95, "1e-07"},
      {0x34210fb0, "1.5e-07"},
      {0x4ceb79a3, "123456792"},
      {0x4b800000, "16777216"},
      {0x4b7fffff, "16777215"},
      {0x501502f9, "1e+10"},
      {0x4b189680, "1e+07"},
      {0x3a83126f, "0.001"},
      {0x38d1b717, "1e-04"},
      {0x38d1b716, "9.999999e-05"},
      {0x4e800000, "1073741824"},
      {0x7f7fffff, "3.4028235e+38"},
      {0x00000001, "1e-45"},
      {0x00800000, "1.1754944e-38"},
      {0x3e99999a, "0.3"},
      {0x3f2aaaab, "0.6666667"},
      {0x3eaaaaab, "0.33333334"},
      {0xc2290000, "-42.25"},
      {0x42c80000, "100"},
      {0x3f800001, "1.0000001"},
      {0x1a800000, "5.293956e-23"},
      {0x37d1b717, "2.5e-05"},
      {0x7f800000, "inf"},
      {0xff800000, "-inf"},
      {0x7fc00000, "nan"},
      {0xffc00000, "-nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::Format(FromBits(c.bits)), c.printed) << std::hex << c.bits;
    auto back = NumberText::ParseFloat(c.printed);
    ASSERT_TRUE(back) << c.printed;
    // Comparing bits tells -0 from 0, which a comparison of the floats would not. NaN is left out,
    // so its sign and payload after parsing are not held to anything.
    if (!std::isnan(*back)) EXPECT_EQ(BitCast<std::uint32_t>(*back), c.bits) << c.printed;
  }
}

#if __cpp_lib_to_chars >= 201611L
// Where the standard library prints floats itself, the two agree: around every power of two (where
// the gap below is half the gap above) and on a spread of every exponent and mantissa.
TEST(NumberText, PrintsAsTheStandardLibraryDoes) {
  auto check = [](std::uint32_t bits) {
    float f = FromBits(bits);
    char buffer[64];
    // to_chars writes no terminator, so the text ends at the returned pointer.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    ASSERT_EQ(NumberText::Format(f), std::string(buffer, end)) << std::hex << bits;
  };
  // Exponent 0 covers zero and the subnormals, and 255 covers infinity and NaNs; the sign bit
  // stays clear.
  for (std::uint32_t exponent = 0; exponent < 256; ++exponent)
    for (std::uint32_t mantissa : {0u, 1u, 2u, 3u, 0x400000u, 0x7ffffdu, 0x7ffffeu, 0x7fffffu})
      check(exponent << 23 | mantissa);
  // Steps of 40009 from 0 up to, but not including, infinity: about 53,000 finite values.
  for (std::uint64_t bits = 0; bits < 0x7f800000; bits += 40009) check(static_cast<std::uint32_t>(bits));
}
#endif

TEST(NumberText, ReadsOnlyWholeDecimalNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<double> value;  // nullopt: refused
  } const cases[] = {
      {"1.5", 1.5},
      {"-2", -2.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-3", 1e-3},
      {"2.5e+1", 25.0},
      {"-0", -0.0},
      {"1e-40", 1e-40},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5f", std::nullopt},
      {"1,5", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e39", std::nullopt},
      {"1e-50", std::nullopt},
      {"--1", std::nullopt},
      {"in", std::nullopt},
  };
  // 1e-40 is kept as a subnormal float, while 1e-50 would round to zero and 1e39 to infinity, so
  // both are refused.
  for (const Case& c : cases) {
    auto f = NumberText::ParseFloat(c.text);
    ASSERT_EQ(f.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (f) EXPECT_EQ(*f, static_cast<float>(*c.value)) << c.text;
  }
  EXPECT_EQ(NumberText::ParseDouble("1e39"), 1e39);
  EXPECT_FALSE(NumberText::ParseDouble("1e400"));
  EXPECT_TRUE(std::isinf(*NumberText::ParseFloat("-Infinity")));
  EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
}

}  // namespace
}  // namespace cs
