/*
 * Makes each stock sound, reads its samples, from the stream where it has one, and checks that it
 * keeps its name, is loud enough to hear and stays below full scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/art/StockClips.h"

using namespace cs;
using namespace game;

namespace {

TEST(StockClips, AreAudibleCleanAndLoopsAreWholeBars) {
  struct Case {
    const char* name;
    std::function<ClipPtr(std::string)> make;
    double length;  // 0: any
  };
  // A loop is 4 bars of 4 beats at 60 / tempo seconds each: 16 beats at 96 last 10 s, at 124 about
  // 7.74 s.
  std::vector<Case> cases = {
      {"calm", StockClips::CalmLoop, 4 * 4 * 60.0 / 96},
      {"driving", StockClips::DrivingLoop, 4 * 4 * 60.0 / 124},
      {"hum", StockClips::EngineHum, 1.0},
      {"click", StockClips::Click, 0},
      {"tick", StockClips::Tick, 0},
      {"high tick", StockClips::HighTick, 0},
      {"success", StockClips::SuccessJingle, 0},
      {"fail", StockClips::FailJingle, 0},
      {"siren", StockClips::Siren, 0},
      {"crash", StockClips::Crash, 0},
      {"buzz", StockClips::Buzz, 0},
      {"chime", StockClips::Chime, 0},
      {"sparkle", StockClips::Sparkle, 0},
  };
  for (const Case& c : cases) {
    ClipPtr clip = c.make(c.name);
    EXPECT_EQ(clip->name(), c.name);
    // Kept as 16-bit: a sample at either end of the range would be one the storage clipped.
    std::vector<std::int16_t> samples = clip->samples();
    if (clip->streamed()) {  // the loops
      // Read fills the buffer in place, so it needs room for one sample per frame and channel
      // beforehand.
      samples.resize(static_cast<std::size_t>(clip->frames()) * clip->channels());
      clip->OpenStream()->Read(0, clip->frames(), samples.data());
    }
    int peak = 0;
    // As an int, -32768 becomes 32768, so a sample clipped at the lower end also fails the limit
    // below.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3277) << c.name;  // a tenth of full scale
    EXPECT_LT(peak, 32767) << c.name;
    if (c.length > 0) {
      EXPECT_NEAR(clip->length(), c.length, 1e-3) << c.name;
    }
  }
}

}  // namespace
