#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
    float peak = 0.0f;
    bool finite = true;
    for (float s : clip->samples()) {
      finite = finite && std::isfinite(s);
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_TRUE(finite) << c.name;
    EXPECT_GT(peak, 0.1f) << c.name;
    EXPECT_LE(peak, 1.0f) << c.name;
    if (c.length > 0) {
      EXPECT_NEAR(clip->length(), c.length, 1e-3) << c.name;
    }
  }
}

}  // namespace
