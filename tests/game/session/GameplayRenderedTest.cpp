/*
 * Drives the gameplay scene to a chosen moment, saves a picture of it and requires the number that
 * Shoot returns to be above 200. Each test opens a level, waits for the start countdown, then runs
 * the engine on before it draws.
 */
#include <gtest/gtest.h>

#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// The gameplay scene drawn on a private X server.
class GameplayRendered : public SessionFixture {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
  }
  int Shoot(const std::string& file) { return screen.Shoot(engine, file); }

  RenderedScreen screen;
};

TEST_F(GameplayRendered, TheFirstLevelBeingDriven) {
  Open(1);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(4.0);
  EXPECT_GT(Shoot("gameplay-level1-driving.png"), 200);
}

TEST_F(GameplayRendered, ALevelBeingDriven) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(9.0);
  EXPECT_GT(Shoot("gameplay-level10-driving.png"), 200);
}

TEST_F(GameplayRendered, TheLevelClearPanel) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  engine.RunFor(6.0);
  EXPECT_GT(Shoot("gameplay-level10-clear.png"), 200);
}

TEST_F(GameplayRendered, TheFailurePanel) {
  Open(3);
  RunToStart();
  // With no autopilot the car is left alone, so cutting the clock to 0.3 ends the run early in the
  // 3.5 that follow, and the rest lets the panel appear.
  gm().currentTime = 0.3f;
  engine.RunFor(3.5);
  ASSERT_TRUE(gm().isGameOver);
  EXPECT_GT(Shoot("gameplay-level3-failed.png"), 200);
}

}  // namespace
}  // namespace game::test
