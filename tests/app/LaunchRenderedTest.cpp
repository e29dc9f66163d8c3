#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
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
TEST(LaunchRendered, StampsEachStepInOrderAndQuitsOnceTheMenuIsDrawn) {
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
  std::vector<std::string> expected = {"main",         "sdl-video",      "log-and-paths", "content",
                                       "window",       "input",          "scene-Start",   "first-frame",
                                       "audio-device", "scene-MainMenu", "menu"};
  EXPECT_EQ(steps, expected);
}

TEST(LaunchRendered, IsRefusedWithoutAWindow) {
  GameRun run = RunGameWithErrors("--headless --script - --launch-trace");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("--launch-trace times a window's start"), std::string::npos) << run.out;
}

// A window does not wait for its sounds to be made, but the menu's music must still be heard:
// SDL's disk driver records what the player hears.
TEST(LaunchRendered, TheMenuMusicIsHeardInAWindow) {
  if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
  XvfbServer xvfb(1280, 720);
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  TempDir dir("curbside-launch-music");
  std::filesystem::path heard = dir.path() / "heard.raw";
  // Long enough for a sanitizer build on a busy machine to make the loop.
  std::ofstream(dir.path() / "s.txt") << "wait 8\nget scene\nquit\n";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  // The variables reach the game alone, not this process's later tests.
  GameRun withAudio = RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + heard.string() + "' " +
                                 CURBSIDE_BINARY + " --data-dir '" + dir.path().string() + "' --script '" +
                                 (dir.path() / "s.txt").string() + "' 2>/dev/null");
  ASSERT_EQ(withAudio.exitCode, 0) << withAudio.out;
  EXPECT_EQ(withAudio.out, "MainMenu\n");
  std::ifstream in(heard, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  ASSERT_GT(samples.size(), 44100u) << "less than half a second was recorded";
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.05f) << "the menu was silent";
}

}  // namespace
