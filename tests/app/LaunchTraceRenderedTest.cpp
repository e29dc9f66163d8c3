#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

namespace {

// The launch benchmark reads these stamps: every step in the order it ran, on one clock, from
// main to the first frame that shows the menu, after which the game quits by itself.
TEST(LaunchTraceRendered, StampsEachStepInOrderAndQuitsOnceTheMenuIsDrawn) {
  if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
  XvfbServer xvfb(1280, 720);
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  TempDir dir("curbside-launch-trace");
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  GameRun run = RunGame("--launch-trace --data-dir '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out;

  std::vector<std::string> steps;
  double lastAt = 0, lastMs = -1;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string tag, step;
    double at = 0, ms = 0;
    ASSERT_TRUE(words >> tag >> step >> at >> ms && tag == "launch") << line;
    EXPECT_GE(at, lastAt) << line;
    EXPECT_GE(ms, lastMs) << line;
    lastAt = at;
    lastMs = ms;
    steps.push_back(step);
  }
  std::vector<std::string> expected = {"main",   "log-and-paths", "audio-device", "content",
                                       "window", "renderer",      "first-frame",  "menu"};
  EXPECT_EQ(steps, expected);
}

TEST(LaunchTraceRendered, IsRefusedWithoutAWindow) {
  GameRun run = RunGameWithErrors("--headless --script - --launch-trace");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("--launch-trace times a window's start"), std::string::npos) << run.out;
}

}  // namespace
