#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "sdk/gameservices/LocalProfile.h"
#include "tests/support/TempDir.h"

using namespace cs;
using namespace cs::gameservices;

namespace {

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
  for (int n = 1; n <= 8; ++n)
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ("gameservices.json.corrupt-" + std::to_string(n))))
        << n;
}

}  // namespace
