// The clocks are set from measurement: a clean quick run (the bot) earns the top grade, a careful
// first try by hand (CarefulDriver) the middle one, and either parks well inside the limit.
#include <gtest/gtest.h>

#include "game/common/Grade.h"
#include "game/session/Level.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CarefulDriver.h"

namespace game::test {
namespace {

class LevelClocks : public SessionFixture, public ::testing::WithParamInterface<int> {};

// Plays the same level twice in one engine, reopening it each time: first the bot, which must earn
// kTop, then CarefulDriver, which must earn kMiddle.
TEST_P(LevelClocks, TheCarefulTryEarnsTheMiddleGradeAndTheBotTheTop) {
  int level = GetParam();
  struct Run {
    bool bot;
    int stars;
  };
  for (const Run& run : {Run{true, Grade::kTop}, Run{false, Grade::kMiddle}}) {
    Open(level);
    // Stays null in the bot's run; the failure text and the check on tries below depend on that.
    CarefulDriver* careful = nullptr;
    if (run.bot)
      SetAutoplay(true);
    else
      careful = cs::GameObject::Create("CarefulDriver")->AddComponent<CarefulDriver>();
    RunToStart();
    float limit = gm().currlevel->time;
    // A second past the limit gives the session time to declare the run over. The result of the
    // wait is not used, since the assertion below tells a failure from a run that never ended.
    engine.RunUntil([&] { return gm().isGameComplete || gm().isGameOver; }, limit + 1.0);
    glm::vec3 p = car().transform().position();
    const char* who = run.bot ? "bot" : "careful driver";
    ASSERT_TRUE(gm().isGameComplete) << who << " on level " << level
                                     << (gm().isGameOver ? " failed" : " ran out of time")
                                     << " with the car at " << p.x << "," << p.z << " heading "
                                     << car().transform().eulerAngles().y
                                     << (careful ? " after tries " + std::to_string(careful->tries()) : "");
    EXPECT_EQ(gm().GetStarCount(), run.stars) << who << " on level " << level << " parked with "
                                              << gm().currentTime << " s of " << limit << " left";
    if (careful) EXPECT_GE(careful->tries(), 1);
    // The bot must be off before the next pass, or it would drive in CarefulDriver's run too.
    SetAutoplay(false);
  }
}

// Range leaves out its end, so this makes levels 1 to 10, named Level1 to Level10.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelClocks, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game::test
