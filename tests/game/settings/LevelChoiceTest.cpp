/*
 * Checks how LevelChoice turns stored preferences into a level, an unlock limit and a game mode.
 * Each test opens a PrefsStore on a file in its own temporary folder, writes raw integers through
 * PlayerPrefs, then reads them back through LevelChoice. A log capture around the read shows
 * whether a bad value was reported as well as corrected.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/settings/LevelChoice.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

using cs::PlayerPrefs;

// Without installed content the game has its ten levels; a saved choice outside them reads as
// the nearest level, with one line in the log, and an absent one as level 1.
TEST(LevelChoice, ReadsEachSavedChoiceInRangeAndSaysWhenItWasNot) {
  cs::test::TempDir dir("curbside-level-choice");
  // Declared after the folder, so it is destroyed first, while the folder still exists.
  cs::PrefsStore store(dir.path() / "prefs.json");
  // The expected values 10 and 11 below rest on this count, so the test stops here if it differs.
  ASSERT_EQ(LevelChoice::Count(), Constants::kLevelCount);
  struct Case {
    const char* key;
    int stored;
    bool absent;
    int (*read)();
    int expected;
    bool logged;
  } cases[] = {
      {"SelectedLevel", 0, true, LevelChoice::Selected, 1, false},
      {"SelectedLevel", 7, false, LevelChoice::Selected, 7, false},
      {"SelectedLevel", 0, false, LevelChoice::Selected, 1, true},
      {"SelectedLevel", 11, false, LevelChoice::Selected, 10, true},
      {"CurrentLevel", 0, true, LevelChoice::Unlocked, 1, false},
      {"CurrentLevel", 11, false, LevelChoice::Unlocked, 11, false},  // all ten cleared
      {"CurrentLevel", 12, false, LevelChoice::Unlocked, 11, true},
      {"CurrentLevel", -3, false, LevelChoice::Unlocked, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.absent ? "absent" : std::to_string(c.stored)));
    // Clears what the previous case stored, or an absent case would read the value before it.
    PlayerPrefs::DeleteAll();
    if (!c.absent) PlayerPrefs::SetInt(c.key, c.stored);
    // Starts after the write, so the count below covers the read alone.
    cs::LogCapture log;
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    if (c.logged) EXPECT_TRUE(log.Contains(c.key));
  }
}

TEST(LevelChoice, ModeIsEndlessOnlyWhenStoredTwo) {
  cs::test::TempDir dir("curbside-level-choice");
  cs::PrefsStore store(dir.path() / "prefs.json");
  EXPECT_EQ(LevelChoice::Mode(), GameMode::Normal);
  LevelChoice::SetMode(GameMode::Endless);
  EXPECT_EQ(PlayerPrefs::GetInt("Mode"), 2);
  EXPECT_EQ(LevelChoice::Mode(), GameMode::Endless);
  LevelChoice::SetMode(GameMode::Normal);
  EXPECT_EQ(PlayerPrefs::GetInt("Mode"), 1);
  // 5 is neither of the stored modes 1 and 2: it reads as Normal, and the log line must name the
  // value.
  PlayerPrefs::SetInt("Mode", 5);
  cs::LogCapture log;
  EXPECT_EQ(LevelChoice::Mode(), GameMode::Normal);
  EXPECT_TRUE(log.Contains("Mode 5"));
}

}  // namespace
}  // namespace game::test
