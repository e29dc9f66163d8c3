#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/core/Engine.h"
#include "game/replay/LevelShow.h"
#include "game/replay/ReplayStore.h"
#include "game/replay/RunRecorder.h"
#include "game/session/Level.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class ReplayDeterminism : public SessionFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Steps the engine with the frame times `frame` gives until the show has its outcome.
  std::optional<LevelShow::Outcome> PlayReplay(const std::function<double(int)>& frame) {
    LevelShow::Play(LevelShow::Kind::Replay);
    for (int i = 0; i < 200000; ++i) {
      engine.Step(frame(i));
      auto* show = engine.FindObjectOfType<LevelShow>();
      if (show && show->outcome()) return show->outcome();
    }
    return std::nullopt;
  }
};

// The bot parks a level; its recorded run, fed back at 30, 60 and 144 frames a second and with
// stalls, parks on the same physics step, at the same pose and with the same time left.
TEST_P(ReplayDeterminism, ARecordedBotRunReplaysExactlyAtAnyFrameRate) {
  int level = GetParam();
  Open(level);
  SetAutoplay(true);
  auto* recorder = engine.FindObjectOfType<RunRecorder>();
  ASSERT_TRUE(recorder);
  ASSERT_TRUE(engine.RunUntil([&] { return recorder->finished(); }, gm().currlevel->time + 10.0));
  ASSERT_TRUE(gm().isGameComplete);
  SetAutoplay(false);
  auto saved = ReplayStore::Load(level);
  ASSERT_TRUE(saved);
  const Replay run = recorder->run();  // the recorder goes with its scene
  EXPECT_EQ(saved->steps.size(), run.steps.size());
  EXPECT_EQ(saved->finalPosition, run.finalPosition);
  std::printf("level %d recorded: %zu steps, %.3f %.3f %.3f, heading %.2f, %.2f s left, file %ju bytes\n",
              level, run.steps.size(), run.finalPosition.x, run.finalPosition.y, run.finalPosition.z,
              run.finalHeading, run.timeLeft,
              static_cast<std::uintmax_t>(std::filesystem::file_size(ReplayStore::FileFor(level))));

  struct Rate {
    const char* name;
    std::function<double(int)> frame;
  } rates[] = {{"30 fps", [](int) { return 1.0 / 30.0; }},
               {"60 fps", [](int) { return 1.0 / 60.0; }},
               {"144 fps", [](int) { return 1.0 / 144.0; }},
               // A quarter-second hitch every 50 frames, and a frame of odd length between.
               {"60 fps, stalls", [](int i) {
                  return i % 50 == 49 ? 0.25 : i % 7 == 3 ? 0.031 : 1.0 / 60.0;
                }}};
  for (const Rate& rate : rates) {
    SCOPED_TRACE(rate.name);
    auto outcome = PlayReplay(rate.frame);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->parked);
    EXPECT_EQ(outcome->steps, run.steps.size());
    EXPECT_LT(glm::distance(outcome->position, run.finalPosition), 0.001f);
    EXPECT_NEAR(outcome->heading, run.finalHeading, 0.01f);
    EXPECT_EQ(outcome->timeLeft, run.timeLeft);
    std::printf("level %d replay %-15s %zu steps, %.3f %.3f %.3f, heading %.2f, %.2f s left\n", level,
                rate.name, outcome->steps, outcome->position.x, outcome->position.y, outcome->position.z,
                outcome->heading, outcome->timeLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayDeterminism, ::testing::Values(1, 10));

}  // namespace
}  // namespace game::test
