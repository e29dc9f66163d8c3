#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/core/Log.h"
#include "sdk/gameservices/LocalProfile.h"
#include "tests/support/TempDir.h"

using namespace cs;
using namespace cs::gameservices;

namespace {
std::atomic<int> fsyncCalls{0};
}  // namespace

// Every fsync of the test program comes through here, counted, on its way to the system.
extern "C" int fsync(int fd) {
  ++fsyncCalls;
  return int(::syscall(SYS_fsync, fd));
}

namespace {

// A score is on the disk once AddScore returns: the file and then its folder are flushed, so a
// power cut right after cannot take it (a rename alone may still be in the page cache).
TEST(LocalProfileTest, EachChangeIsFlushedToDisk) {
  test::TempDir dir("cs-profile-sync");
  LocalProfile profile(dir.path() / "gameservices.json");
  int before = fsyncCalls;
  ASSERT_TRUE(profile.AddScore("b", 7));
  EXPECT_GE(fsyncCalls - before, 2) << "the file and its folder";
  before = fsyncCalls;
  ASSERT_TRUE(profile.SetAchievement("a", {3, false}));
  EXPECT_GE(fsyncCalls - before, 2);
  EXPECT_EQ(LocalProfile(dir.path() / "gameservices.json").Scores("b"), std::vector<std::int64_t>{7});
}

TEST(LocalProfileTest, ScoresAndAchievementsSurviveARestartBestFirstAndCapped) {
  test::TempDir dir("cs-profile");
  auto file = dir.path() / "gameservices.json";
  {
    LocalProfile profile(file);
    for (int i = 1; i <= 12; ++i) ASSERT_TRUE(profile.AddScore("board", i * 100));
    ASSERT_TRUE(profile.SetAchievement("ach", {3, false}));
  }
  LocalProfile again(file);
  const auto& scores = again.Scores("board");
  ASSERT_EQ(scores.size(), LocalProfile::kScoresKept);
  EXPECT_EQ(scores.front(), 1200);
  EXPECT_EQ(scores.back(), 300);
  EXPECT_EQ(again.GetAchievement("ach").steps, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "gameservices.json.tmp"));
}

TEST(LocalProfileTest, UnreadableFileIsKeptAsideAndTheProfileStartsEmpty) {
  Log::SetQuiet(true);
  test::TempDir dir("cs-profile");
  auto file = dir.path() / "gameservices.json";
  for (
      const char* broken :
      {"{not json", R"({"format": 1, "leaderboards": {"b": ["x"]}, "achievements": {}})",
       R"({"format": 7, "leaderboards": {}, "achievements": {}})",
       R"({"format": 1e99, "leaderboards": {}, "achievements": {}})",
       R"({"format": 1.5, "leaderboards": {"b": [3]}, "achievements": {}})",
       R"({"format": "1", "leaderboards": {}, "achievements": {}})",
       // Numbers no score or step count can hold: converting them was undefined behaviour.
       R"({"format": 1, "leaderboards": {"b": [1.8e20]}, "achievements": {}})",
       R"({"format": 1, "leaderboards": {"b": [18446744073709551615]}, "achievements": {}})",
       R"({"format": 1, "leaderboards": {"b": [2.5]}, "achievements": {}})",
       R"({"format": 1, "leaderboards": {}, "achievements": {"a": {"steps": 4294967296, "unlocked": true}}})",
       R"({"format": 1, "leaderboards": {}, "achievements": {"a": {"steps": -1, "unlocked": true}}})"}) {
    std::ofstream(file) << broken;
    LogCapture log;
    LocalProfile profile(file);
    EXPECT_TRUE(profile.Scores("b").empty()) << broken;
    EXPECT_EQ(profile.GetAchievement("a").steps, 0) << broken;
    EXPECT_TRUE(log.Contains("could not be read")) << broken;
    ASSERT_TRUE(profile.AddScore("b", 5));
  }
  for (int n = 1; n <= 11; ++n)
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ("gameservices.json.corrupt-" + std::to_string(n))))
        << n;
}

}  // namespace
