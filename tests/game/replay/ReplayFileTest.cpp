/*
 * Checks the replay file format and the store that keeps one best run per level. The format tests
 * encode a made-up run and expect Decode to return it exactly, or to refuse damaged bytes and
 * impossible fields with an error text. The store tests work in a temporary folder with the game's
 * content installed, because Load also judges a run against its level's time limit and the current
 * content hash. SampleRun gives the same run for the same arguments, so a file can be compared
 * with a freshly built run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/GameContent.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayStore.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

// Makes 900 steps whose throttle, brake, steering and handbrake change at different points, so a
// mix-up of fields or steps shows. The race starts at step 230, leaving 670 steps, or 13.4 s at 50
// steps a second. Without installed content the hash is 0, which is enough for the format tests.
Replay SampleRun(int level, float timeLeft) {
  Replay r;
  r.level = level;
  r.car = 2;
  r.contentHash = GameContent::Current() ? GameContent::Current()->contentHash : 0;
  r.raceStartStep = 230;
  r.timeLeft = timeLeft;
  r.finalPosition = {12.5f, 0.25f, -40.125f};
  r.finalHeading = 271.5f;
  for (int i = 0; i < 900; ++i)
    r.steps.push_back({i % 7 == 0 ? 0.0f : 0.73f, i > 600 ? 0.31f : 0.0f, std::sin(i * 0.01f), i > 880});
  return r;
}

// Floats are compared with EXPECT_EQ throughout, not with a tolerance.
void ExpectSameRun(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.car, b.car);
  EXPECT_EQ(a.contentHash, b.contentHash);
  EXPECT_EQ(a.raceStartStep, b.raceStartStep);
  EXPECT_EQ(a.timeLeft, b.timeLeft);
  EXPECT_EQ(a.finalPosition, b.finalPosition);
  EXPECT_EQ(a.finalHeading, b.finalHeading);
  // Fatal on a mismatch, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(a.steps.size(), b.steps.size());
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    // Bit for bit: a replay that rounds an input drives another run.
    EXPECT_EQ(a.steps[i].throttle, b.steps[i].throttle) << i;
    EXPECT_EQ(a.steps[i].brake, b.steps[i].brake) << i;
    EXPECT_EQ(a.steps[i].steer, b.steps[i].steer) << i;
    EXPECT_EQ(a.steps[i].handbrake, b.steps[i].handbrake) << i;
  }
}

TEST(ReplayFormat, RoundTripsEveryStepBitForBitInAFewKilobytes) {
  Replay run = SampleRun(3, 41.5f);
  std::string bytes = run.Encode();
  // The three floats of 900 steps alone take 10,800 bytes, so the limit of 8,192 cannot be met by
  // writing the steps out raw.
  EXPECT_LT(bytes.size(), 8u * 1024u);
  std::string error;
  auto back = Replay::Decode(bytes, error);
  ASSERT_TRUE(back) << error;
  ExpectSameRun(run, *back);
}

TEST(ReplayFormat, RefusesTruncatedFlippedAndForeignFiles) {
  const std::string good = SampleRun(3, 41.5f).Encode();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases{{"empty", ""},
                          {"header only", good.substr(0, 30)},
                          {"last byte cut", good.substr(0, good.size() - 1)},
                          {"one more byte", good + "x"},
                          {"not a replay", "{\"format\": 1, \"entries\": []}" + std::string(60, ' ')}};
  // A single flipped bit anywhere: header, packed steps or the checksum itself.
  for (std::size_t at : {std::size_t{9}, std::size_t{30}, good.size() / 2, good.size() - 2}) {
    std::string flipped = good;
    // XOR with 0x10 changes exactly one bit, whatever the byte held.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    cases.push_back({"bit flipped", flipped});
  }
  std::string otherFormat = good;
  otherFormat[4] = 2;
  cases.push_back({"other format", otherFormat});
  // Well-formed files, checksum and all, of fields no recording holds.
  auto with = [](const char* what, auto change) {
    Replay r = SampleRun(3, 41.5f);
    change(r);
    return Case{what, r.Encode()};
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  cases.push_back(with("time left nan", [&](Replay& r) { r.timeLeft = nan; }));
  cases.push_back(with("time left inf", [&](Replay& r) { r.timeLeft = inf; }));
  cases.push_back(with("time left -inf", [&](Replay& r) { r.timeLeft = -inf; }));
  cases.push_back(with("final position nan", [&](Replay& r) { r.finalPosition.y = nan; }));
  cases.push_back(with("heading inf", [&](Replay& r) { r.finalHeading = inf; }));
  cases.push_back(with("throttle nan", [&](Replay& r) { r.steps[400].throttle = nan; }));
  cases.push_back(with("steer inf", [&](Replay& r) { r.steps[899].steer = -inf; }));
  // The run has 900 steps, so a start at 901 lies beyond its end.
  cases.push_back(with("race starts after the last step", [](Replay& r) { r.raceStartStep = 901; }));
  cases.push_back(with("negative car", [](Replay& r) { r.car = -1; }));
  // A refusal has two parts: no replay comes back, and the error says something.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Replay::Decode(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ReplayFormat, TimeLeftCountsWholePhysicsSteps) {
  // 1,500 steps after the start are 30 s at 50 steps a second, which leaves 30 of the 60.
  EXPECT_FLOAT_EQ(Replay::TimeLeft(60.0f, 230, 230 + 1500), 30.0f);
  // Step 100 comes before the race starts at 230, so the full limit is left; plain subtraction
  // would give 62.6 s.
  EXPECT_FLOAT_EQ(Replay::TimeLeft(60.0f, 230, 100), 60.0f);
}

// The store beside a preferences file, with the shipped content installed.
class ReplayFiles : public ::testing::Test {
 protected:
  // The content goes in first so that SampleRun picks up its hash. The preferences path also
  // decides where replays are kept: the store puts them in the same folder.
  ReplayFiles() {
    cs::Log::SetQuiet(true);
    GameContent::Install(GameContent::Load(std::string(CURBSIDE_SOURCE_DIR) + "/content"));
    engine.AddSystem<cs::PrefsStore>(dir.path() / "prefs.json");
  }
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the store reads it.
  void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Directory order is unspecified, so callers use only the number of names found, not their
  // positions.
  std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos)
        out.push_back(e.path().filename().string());
    return out;
  }

  // Declared before the engine and so destroyed after it: the folder still exists while the engine
  // and its preferences store shut down.
  cs::test::TempDir dir{"curbside-replay"};
  cs::Engine engine;
};

TEST_F(ReplayFiles, KeepsOnlyTheRunWithTheMostTimeLeft) {
  EXPECT_EQ(ReplayStore::FileFor(4), dir.path() / "replay-4.bin");
  EXPECT_FALSE(ReplayStore::Load(4));
  EXPECT_TRUE(ReplayStore::SaveIfBest(SampleRun(4, 20.0f)));
  EXPECT_FALSE(ReplayStore::SaveIfBest(SampleRun(4, 19.5f)));
  // An equal time does not replace the stored run; only a strictly better one does.
  EXPECT_FALSE(ReplayStore::SaveIfBest(SampleRun(4, 20.0f)));
  ASSERT_TRUE(ReplayStore::Load(4));
  EXPECT_EQ(ReplayStore::Load(4)->timeLeft, 20.0f);
  EXPECT_TRUE(ReplayStore::SaveIfBest(SampleRun(4, 33.0f)));
  ExpectSameRun(*ReplayStore::Load(4), SampleRun(4, 33.0f));
  // No temporary file is left beside the replay once a save is done.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "replay-4.bin.tmp"));
  EXPECT_TRUE(Aside().empty());
}

// A file that cannot be used is refused with one log line and moved aside; the next best run
// is written to a fresh file, and the bad one is still there to look at.
TEST_F(ReplayFiles, ADamagedOrForeignFileIsKeptAsideNotOverwritten) {
  const std::string good = SampleRun(5, 20.0f).Encode();
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x01;
  Replay otherContent = SampleRun(5, 20.0f);
  // XOR with a non-zero value always gives a different hash, whatever the installed content's is.
  otherContent.contentHash ^= 0xdeadbeef;
  // Level 5 allows 120 s; the sample run races 13.4 s of it, so at most 106.6 s can be left.
  auto with = [](auto change) {
    Replay r = SampleRun(5, 20.0f);
    change(r);
    return r.Encode();
  };
  // The time cases probe different bounds: 125 s exceeds the level's 120, while 110 s is within it
  // but more than the 106.6 s that the steps driven leave. The overlong race has 125 * 50 = 6,250
  // steps after its start, which is 125 s.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"truncated", good.substr(0, good.size() - 10)},
               {"bit flipped", flipped},
               {"other content", otherContent.Encode()},
               {"other level", SampleRun(6, 20.0f).Encode()},
               {"time left 1e30", with([](Replay& r) { r.timeLeft = 1e30f; })},
               {"time left over the limit", with([](Replay& r) { r.timeLeft = 125.0f; })},
               {"more time left than the steps leave", with([](Replay& r) { r.timeLeft = 110.0f; })},
               {"time left far below zero", with([](Replay& r) { r.timeLeft = -30.0f; })},
               {"a race longer than the limit",
                with([](Replay& r) { r.steps.resize(r.raceStartStep + 125 * 50, r.steps.back()); })},
               {"no such car", with([](Replay& r) { r.car = 6; })}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(dir.path() / "replay-5.bin", c.bytes);
    // A new capture for each case, so the single line counted belongs to this load alone.
    cs::LogCapture log;
    EXPECT_FALSE(ReplayStore::Load(5));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("refused")) << log.Lines()[0];
    ++n;
    ASSERT_EQ(Aside().size(), static_cast<std::size_t>(n));
    // The number at the end of the name rises with each file set aside, so earlier ones are not
    // overwritten, and the bytes are kept as they were.
    EXPECT_EQ(Read(dir.path() / ("replay-5.bin.corrupt-" + std::to_string(n))), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "replay-5.bin"));
  }
  // An impossible best used to stay unbeaten for ever.
  Write(dir.path() / "replay-5.bin",
        with([](Replay& r) { r.timeLeft = std::numeric_limits<float>::infinity(); }));
  // One second left would lose to any sound best, so this save succeeds only if the infinite time
  // is refused first.
  EXPECT_TRUE(ReplayStore::SaveIfBest(SampleRun(5, 1.0f)));
  EXPECT_EQ(Read(dir.path() / "replay-5.bin"), SampleRun(5, 1.0f).Encode());
  // Counted afresh, because the save above dealt with a bad file too; the next one set aside takes
  // the number after this.
  n = static_cast<int>(Aside().size());
  Write(dir.path() / "replay-5.bin", flipped);
  // The damaged file was made from a run with 20 s left, yet 1 s replaces it: a file that cannot
  // be read does not compete.
  EXPECT_TRUE(ReplayStore::SaveIfBest(SampleRun(5, 1.0f)));
  EXPECT_EQ(Read(dir.path() / "replay-5.bin"), SampleRun(5, 1.0f).Encode());
  EXPECT_EQ(Read(dir.path() / ("replay-5.bin.corrupt-" + std::to_string(n + 1))), flipped);
}

}  // namespace
}  // namespace game::test
