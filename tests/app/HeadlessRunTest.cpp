#include <gtest/gtest.h>

#include <fstream>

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
  EXPECT_EQ(failing.out, "error: no object NoSuchButton\nTotalCash=1234\n");
}

TEST(HeadlessRun, CommandLineMistakesAreRefusedClearly) {
  EXPECT_EQ(RunGame("--size 12by7").exitCode, 2);
  EXPECT_EQ(RunGame("--frobnicate").exitCode, 2);
  GameRun version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("curbside ", 0), 0u);
  EXPECT_NE(RunGame("--help").out.find("--headless"), std::string::npos);
}
