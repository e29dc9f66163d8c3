#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/bay/Parking.h"
#include "game/content/GameContent.h"
#include "game/gameplay_ui/LevelCompleteUI.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class BotPlaysLevels : public SessionFixture, public ::testing::WithParamInterface<int> {};

// Each level on a fresh store: the bot parks within the time limit, the level pays its reward
// and opens the next one, and the level-clear panel follows.
TEST_P(BotPlaysLevels, ParksWithinTheLimitAndIsPaid) {
  int level = GetParam();
  Open(level);
  int reward = gm().coinsToReward;
  float limit = gm().currlevel->time;
  SetAutoplay(true);
  RunToStart();
  double started = engine.clock().time;
  bool done = engine.RunUntil([&] { return gm().isGameComplete || gm().isGameOver; }, limit + 5.0);
  glm::vec3 p = car().transform().position();
  ASSERT_TRUE(done) << "level " << level << " car at " << p.x << "," << p.z;
  ASSERT_TRUE(gm().isGameComplete) << "level " << level << " failed with the car at " << p.x << "," << p.z
                                   << " after " << engine.clock().time - started << " s";
  EXPECT_LT(engine.clock().time - started, limit);
  EXPECT_EQ(Constants::GetTotalCash(), reward);
  EXPECT_EQ(cs::PlayerPrefs::GetInt("CurrentLevel", 1), level + 1);
  double parked = engine.clock().time - started;
  // The session opens the level-clear panel 3 s after the full park.
  cs::GameObject* clear = ui().levelClearPanel.get();
  ASSERT_TRUE(clear);
  EXPECT_FALSE(clear->activeInHierarchy());
  ASSERT_TRUE(engine.RunUntil([&] { return clear->activeInHierarchy(); }, 4.0));
  EXPECT_NEAR(engine.clock().time - started - parked, 3.0, 0.05);
  engine.RunFor(1.0);
  auto* panel = engine.FindObjectOfType<LevelCompleteUI>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Constants::GetTotalScore(), panel->totalBonus);
  // The stars come up one after another, as many as the grade.
  engine.RunFor(6.0);
  int shown = 0;
  for (auto& star : ui().levelCompleteStars) shown += star && star->activeInHierarchy();
  EXPECT_EQ(shown, gm().GetStarCount());
  std::printf("level %d parked after %.1f s of %.0f\n", level, parked, limit);
}

using EveryCarParks = SessionFixture;

// However many of a car's colliders overlap the bay, four wheels inside fill its timer in the
// same number of steps: the same park takes the same time with each of the six cars.
TEST_F(EveryCarParks, TheBayTimerTakesTheSameTimeWithEachCar) {
  const int cars = static_cast<int>(GameContent::Current()->cars.size());
  ASSERT_EQ(cars, 6);
  for (int c = 0; c < cars; ++c) {
    SCOPED_TRACE(c);
    Open(1, c);
    SetAutoplay(true);
    Parking& bay = *engine.FindObjectOfType<Parking>();
    double filling = -1.0;
    bool done = engine.RunUntil(
        [&] {
          bool in = bay.Wheel_FL && bay.Wheel_FR && bay.Wheel_BL && bay.Wheel_BR;
          if (!in)
            filling = -1.0;
          else if (filling < 0.0)
            filling = engine.clock().fixedTime;
          return bay.oncePlay;
        },
        120.0);
    ASSERT_TRUE(done);
    ASSERT_GE(filling, 0.0);
    double steps = (engine.clock().fixedTime - filling) / cs::Clock::kFixedDelta;
    EXPECT_NEAR(steps, std::ceil(1.0 / Parking::kFillPerStep), 1.01);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotPlaysLevels, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class BotDrivesEveryCar : public SessionFixture, public ::testing::WithParamInterface<int> {};

// The tightest bays with every car of the garage, whatever its tuning.
TEST_P(BotDrivesEveryCar, ParksTheTightBays) {
  for (int level : {8, 10}) {
    Open(level, GetParam());
    SetAutoplay(true);
    RunToStart();
    engine.RunUntil([&] { return gm().isGameComplete || gm().isGameOver; }, gm().currlevel->time);
    glm::vec3 p = car().transform().position();
    EXPECT_TRUE(gm().isGameComplete) << "level " << level << " car " << GetParam() << " at " << p.x << ","
                                     << p.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Garage, BotDrivesEveryCar, ::testing::Range(0, 6),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });

}  // namespace
}  // namespace game::test
