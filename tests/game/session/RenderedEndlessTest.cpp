#include <gtest/gtest.h>

#include "game/content/TrackCatalog.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/session/EndlessSessionFixture.h"

namespace game::test {
namespace {

// Endless runs drawn on a private X server.
class RenderedEndless : public EndlessSessionFixture {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
  }
  int Shoot(const std::string& file) { return screen.Shoot(engine, file); }

  RenderedScreen screen;
};

TEST_F(RenderedEndless, TheRoadAheadWhileTheBotDrives) {
  cs::Random::Seed(4);
  OpenEndless();
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(14.0);
  ASSERT_FALSE(gm().isGameOver);
  EXPECT_GT(Shoot("endless-driving.png"), 200);
}

// The car on the way into a boss section, its short clock and banner up.
TEST_F(RenderedEndless, ABossSection) {
  for (BossMode mode : {BossMode::Bridges, BossMode::RampJumps}) {
    cs::Random::Seed(1);
    OpenEndless();
    SetAutoplay(true);
    RunToStart();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          auto* boss =
              gm().endless.newTrack ? gm().endless.newTrack->GetComponent<BossModeProperties>() : nullptr;
          return gm().isGameOver || (boss && boss->mode == mode);
        },
        400.0));
    ASSERT_FALSE(gm().isGameOver);
    cs::GameObject* boss = gm().endless.newTrack.get();
    // Until the car is on the section itself.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return car().transform().position().z > boss->transform().position().z + 30.0f; }, 20.0));
    ASSERT_TRUE(gm().endless.shouldStartBossMode);
    EXPECT_GT(Shoot(mode == BossMode::Bridges ? "endless-boss-bridge.png" : "endless-boss-ramp.png"), 200);
  }
}

}  // namespace
}  // namespace game::test
