/*
 * Plays real levels with the game's own bot, or fails them on purpose, until a parking aid or a
 * show is on screen, then has the private screen take a picture of that frame. The check on a
 * picture is coarse: the number that Shoot returns must be above 200. State such as the gap behind
 * the car or an active button is asserted before the picture, so a failure there points at the
 * game and not at the drawing.
 */
#include <gtest/gtest.h>

#include "engine/physics/ChaseCamera.h"
#include "game/aids/ParkingAids.h"
#include "game/aids/ParkingAidsSetting.h"
#include "game/replay/LevelShow.h"
#include "game/session/Level.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// The parking aids and the shows drawn on a private X server.
class RenderedAids : public SessionFixture {
 protected:
  // Either exit here, the skip or the failed assertion, keeps the test body from running, so no
  // test shoots a screen that did not open.
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
  }
  int Shoot(const std::string& file) { return screen.Shoot(engine, file); }
  ParkingAids& aids() { return *engine.FindObjectOfType<ParkingAids>(); }
  // Runs the bot until the guide lines are up with the car this close to the bay.
  void DriveUntilNearTheBay(float metres, bool reversing) {
    // The distance is taken on the ground plane, x and z, so a difference in height does not
    // count: a car 3 m to the side and 4 m short is 5 m away, inside a limit of 9.
    glm::vec3 bay = gm().currlevel->endingPos->transform().position();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          glm::vec3 p = car().transform().position();
          return aids().linesShown() && controller().inReverse() == reversing &&
                 glm::length(glm::vec2(p.x - bay.x, p.z - bay.z)) < metres;
        },
        200.0));
  }

  RenderedScreen screen;
};

TEST_F(RenderedAids, GuideLinesAndSensorsNearTheFirstBay) {
  Open(1);
  SetAutoplay(true);
  RunToStart();
  DriveUntilNearTheBay(9.0f, false);
  EXPECT_GT(Shoot("aids-level1-guide-lines.png"), 200);
  gm().cam->CycleMode();  // the top-down parking view
  engine.RunFor(0.5);
  EXPECT_GT(Shoot("aids-level1-guide-lines-top.png"), 200);
}

TEST_F(RenderedAids, BackingInBetweenTheParkedCarsOfLevelTen) {
  ParkingAidsSetting::Set(true);
  Open(10);
  SetAutoplay(true);
  RunToStart();
  DriveUntilNearTheBay(7.0f, true);
  // The rear gap can be absent, so it is tested before it is read.
  ASSERT_TRUE(engine.RunUntil([&] { return aids().gaps().rear && *aids().gaps().rear < 2.5f; }, 30.0));
  EXPECT_GT(Shoot("aids-level10-reversing.png"), 200);
  gm().cam->CycleMode();
  engine.RunFor(0.3);
  EXPECT_GT(Shoot("aids-level10-reversing-top.png"), 200);
}

TEST_F(RenderedAids, AWatchHowDemo) {
  Open(2);
  LevelShow::Play(LevelShow::Kind::Demo);
  engine.Step();
  engine.Step();
  RunToStart();
  engine.RunFor(4.0);
  EXPECT_GT(Shoot("show-level2-demo.png"), 200);
}

// Each picture in a test of its own: once drawn, every further frame of a test is drawn too.
TEST_F(RenderedAids, TheFailurePanelOffersWatchHow) {
  // The level is opened and failed twice in a row, and the button is looked for after the second
  // failure.
  for (int failures = 0; failures < 2; ++failures) {
    Open(3);
    RunToStart();
    gm().StartRoutine(gm().LevelFail());
    engine.RunFor(3.0);
  }
  ASSERT_TRUE(engine.FindPath("GameplayCanvas/gameOverPanel/Card/WatchHowButton")->activeInHierarchy());
  EXPECT_GT(Shoot("show-failure-panel-watch-how.png"), 200);
}

TEST_F(RenderedAids, TheClearPanelOffersTheReplay) {
  Open(3);
  SetAutoplay(true);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  engine.RunFor(6.0);
  ASSERT_TRUE(engine.FindPath("GameplayCanvas/levelClearPanel/Card/ReplayButton")->activeInHierarchy());
  EXPECT_GT(Shoot("show-clear-panel-replay.png"), 200);
}

TEST_F(RenderedAids, AReplayOfTheBestPark) {
  Open(3);
  SetAutoplay(true);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  // Autoplay goes off before the replay is asked for, so the bot that parked the car is not still
  // switched on during the show.
  SetAutoplay(false);
  LevelShow::Play(LevelShow::Kind::Replay);
  engine.Step();
  engine.Step();
  engine.RunFor(9.0);
  EXPECT_GT(Shoot("show-level3-replay.png"), 200);
}

}  // namespace
}  // namespace game::test
