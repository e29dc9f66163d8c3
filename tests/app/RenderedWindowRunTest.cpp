/*
 * Starts the game in a real window on a virtual X display and checks that a later start reopens it
 * at the size last used. The checks read what a run leaves behind: the screenshot's dimensions,
 * the seed in the log, and preferences fetched by a separate headless run. All runs share one
 * temporary data directory, so their order matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

namespace {

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // PNG stores these numbers with the high byte first: 00 00 03 84 gives 3 * 256 + 132 = 900. A
  // missing screenshot leaves the buffer zeroed and yields 0 by 0, which fails the size
  // comparison.
  auto word = [&h](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {word(16), word(20)};
}

std::string SeedOf(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch m;
  // The first match wins, so the checks depend on each run starting the log afresh.
  return std::regex_search(text, m, std::regex("random seed: (\\d+)")) ? m[1].str() : "none";
}

class RenderedWindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  }
  // One windowed run that draws a frame, saves it as `shot` and quits.
  int Window(const std::string& args, const std::string& shot) {
    return RunGameWithErrors("--data-dir '" + dir.path().string() + "' --screenshot '" +
                                 (dir.path() / shot).string() + "' --frames 2 " + args,
                             120)
        .exitCode;
  }
  std::string Pref(const std::string& key) {
    std::ofstream(dir.path() / "get.txt") << "get pref " << key << "\n";
    return RunGame("--headless --data-dir '" + dir.path().string() + "' --script '" +
                   (dir.path() / "get.txt").string() + "'")
        .out;
  }

  XvfbServer x{1920, 1080};
  TempDir dir{"curbside-window"};
};

TEST_F(RenderedWindowRun, TheWindowComesBackAsTheLastRunLeftItUnlessTheCommandLineSaysOtherwise) {
  setenv("DISPLAY", x.display().c_str(), 1);
  ASSERT_EQ(Window("--size 900x600", "first.png"), 0);
  EXPECT_EQ(PngSize(dir.path() / "first.png"), std::make_pair(900, 600));
  EXPECT_EQ(Pref("WindowWidth"), "WindowWidth=900\n");
  EXPECT_EQ(Pref("Fullscreen"), "Fullscreen=0\n");
  std::string firstSeed = SeedOf(dir.path() / "curbside.log");

  // With no --size, 900x600 can only come from what the first run stored.
  ASSERT_EQ(Window("", "second.png"), 0);
  EXPECT_EQ(PngSize(dir.path() / "second.png"), std::make_pair(900, 600)) << "the remembered size";
  EXPECT_NE(SeedOf(dir.path() / "curbside.log"), firstSeed) << "each windowed run draws its own road";

  ASSERT_EQ(Window("--size 1000x640 --seed 77", "third.png"), 0);
  EXPECT_EQ(PngSize(dir.path() / "third.png"), std::make_pair(1000, 640)) << "--size wins";
  EXPECT_EQ(SeedOf(dir.path() / "curbside.log"), "77");
  EXPECT_EQ(Pref("WindowHeight"), "WindowHeight=640\n");
  // Pref just ran the game headless in the same directory, so the log now holds that run's seed
  // instead of 77.
  EXPECT_EQ(SeedOf(dir.path() / "curbside.log"), "12345") << "a headless run keeps the fixed seed";
}

}  // namespace
