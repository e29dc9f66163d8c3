#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/prefs/DataFolderLock.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

TEST(HeadlessRun, AScriptPlaysTheRealGameAndPreferencesOutliveTheProcess) {
  TempDir dir("curbside-headless");
  std::string data = "--headless --data-dir '" + dir.path().string() + "'";
  {
    std::ofstream script(dir.path() / "first.txt");
    script << "# the start scene opens first\nget scene\nset pref TotalCash int 1234\nframes 2\nquit\n";
  }
  GameRun first = RunGame(data + " --script '" + (dir.path() / "first.txt").string() + "'");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.out.substr(0, first.out.find('\n')), "Start");

  std::ofstream(dir.path() / "second.txt") << "get pref TotalCash\nget pref Nothing\n";
  GameRun second = RunGame("--script - " + data + " < '" + (dir.path() / "second.txt").string() + "'");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out, "TotalCash=1234\nNothing absent\n");

  std::ofstream(dir.path() / "failing.txt") << "click NoSuchButton\nget pref TotalCash\n";
  GameRun failing = RunGame("--script - " + data + " < '" + (dir.path() / "failing.txt").string() + "'");
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_EQ(failing.out, "error: line 1: no object NoSuchButton\nTotalCash=1234\n");
}

// The window's libraries (SDL and all it brings, GL, the fonts') were most of a short script's start.
TEST(HeadlessRun, MapsNoLibraryOnlyAWindowNeeds) {
  TempDir dir("curbside-lean");
  std::ofstream(dir.path() / "menu.txt") << "wait 3\nget scene\nquit\n";
  GameRun run =
      RunCommand("LD_DEBUG=files " + std::string(CURBSIDE_BINARY) + " --headless --data-dir '" +
                 dir.path().string() + "' --script '" + (dir.path() / "menu.txt").string() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("MainMenu\n"), std::string::npos);
  // The loader's trace is there: it names the libraries the game does use.
  ASSERT_NE(run.out.find("file=libstdc++.so"), std::string::npos) << run.out;
  for (const char* window :
       {"libSDL2", "libepoxy", "libGL", "libfontconfig", "libfreetype", "curbside-window"})
    EXPECT_EQ(run.out.find(window), std::string::npos) << window;
}

TEST(HeadlessRun, CommandLineMistakesAreRefusedClearly) {
  EXPECT_EQ(RunGame("--size 12by7").exitCode, 2);
  EXPECT_EQ(RunGame("--frobnicate").exitCode, 2);
  // 0.4 and 1.5 lie outside the accepted scales, and "fast" is no number at all.
  for (const char* bad : {"--render-scale 0.4", "--render-scale 1.5", "--render-scale fast", "--fps-cap -1",
                          "--fps-cap 5000", "--frame-stats"})
    EXPECT_EQ(RunGame(bad).exitCode, 2) << bad;
  GameRun version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the version itself open.
  EXPECT_EQ(version.out.rfind("curbside ", 0), 0u);
  EXPECT_NE(RunGame("--help").out.find("--headless"), std::string::npos);
}

// Each used to run for ever, play on without saving, or exit 0 having done nothing. Now each says
// what is wrong in one line and exits non-zero before the first frame.
TEST(HeadlessRun, UnusableRunsAreRefusedBeforeTheFirstFrame) {
  TempDir dir("curbside-refused");
  std::string data = " --data-dir '" + dir.path().string() + "'";
  std::ofstream(dir.path() / "quit.txt") << "quit\n";
  std::string script = " --script '" + (dir.path() / "quit.txt").string() + "'";
  std::ofstream(dir.path() / "a-file") << "not a folder";
  std::filesystem::create_directories(dir.path() / "read-only");
  std::filesystem::permissions(dir.path() / "read-only",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  std::vector<Case> cases = {
      {"--headless" + data, 2, "--headless needs --script"},
      {"--headless --screenshot x.png --frames 5" + script + data, 2, "cannot be used with --headless"},
      {"--data-dir ''", 2, "--data-dir needs a path, not an empty one"},
      {"--headless --script '" + dir.path().string() + "'" + data, 2, "it is a folder"},
      {"--headless --script /dev/zero" + data, 1, "error: line 1 is longer than the limit of"},
      {"--size 20000x100", 2, "each side at most 16384"},
      {"--headless" + script + " --data-dir '" + (dir.path() / "a-file").string() + "'", 1,
       "it is not a folder"},
      {"--headless" + script + " --data-dir /proc/self", 1, "it is a system folder"},
      {"--headless" + script + " --data-dir /proc/curbside-data", 1, "cannot be used"},
      // The game writes and tidies up in its folder; these hold everybody's files.
      {"--headless" + script + " --data-dir /", 1, "it is the root of the system"},
      {"--headless" + script + " --data-dir ~/", 1, "it is a home folder itself"},
  };
  // The shell reads ~ from HOME: a home of the test's own, so a run that is not refused harms none.
  std::filesystem::create_directories(dir.path() / "home");
  const char* realHome = std::getenv("HOME");
  std::string savedHome = realHome ? realHome : "";
  ::setenv("HOME", (dir.path() / "home").c_str(), 1);
  if (::geteuid() != 0)  // the superuser writes into read-only folders
    cases.push_back({"--headless" + script + " --data-dir '" + (dir.path() / "read-only").string() + "'", 1,
                     "it is not writable"});
  for (auto& c : cases) {
    GameRun run = RunGameWithErrors(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out.substr(0, 2000);
  }
  if (realHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  GameRun fine = RunGameWithErrors("--headless" + script + data);
  EXPECT_EQ(fine.exitCode, 0) << fine.out;
}

// Two copies on one folder shared the preferences' temporary file and damaged the store; the
// second one now stops while the first holds the folder.
TEST(HeadlessRun, ASecondCopyOnTheSameDataFolderStops) {
  TempDir dir("curbside-second");
  std::string data = " --data-dir '" + dir.path().string() + "'";
  std::ofstream(dir.path() / "pref.txt") << "set pref Owner string first\nframes 2\nquit\n";
  std::string script = " --script '" + (dir.path() / "pref.txt").string() + "'";
  std::string error;
  {
    // The test itself holds the lock, which avoids having to time two running games. The inner
    // scope releases it before the last run.
    auto first = cs::DataFolderLock::Take(dir.path(), error);  // as a running copy holds it
    ASSERT_TRUE(first) << error;
    GameRun second = RunGameWithErrors("--headless" + script + data);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.out.find("another copy of the game is running on the data folder"), std::string::npos)
        << second.out;
    // The script sets a preference, so a missing store shows that the refused copy stopped before
    // saving anything.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
  }
  // The same command now succeeds, so the lock was what stopped it.
  EXPECT_EQ(RunGameWithErrors("--headless" + script + data).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json"));
}

// The privacy notice stays away whichever number type a script stores its agreement as: it is not
// even built.
TEST(HeadlessRun, PolicyAgreementSetByHandAsEitherNumberType) {
  TempDir dir("curbside-policy");
  for (const char* type : {"int", "float"}) {
    // Opening the stream again empties the file, so each pass has its own script. The second pass
    // stores its type over the first one's in the same data folder.
    std::ofstream(dir.path() / "policy.txt")
        << "set pref PolicyAgreed " << type
        << " 1\nload MainMenu\nframes 3\nget exists MainMenuCanvas/PolicyNotice\n";
    GameRun run = RunGame("--headless --data-dir '" + dir.path().string() + "' --script '" +
                          (dir.path() / "policy.txt").string() + "'");
    // The whole output is compared: `get exists` is the one command here that prints, and the
    // three frames before it give the menu time to build a notice.
    EXPECT_EQ(run.out, "false\n") << type;
  }
}
