#include <gtest/gtest.h>

#include <cstdlib>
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

// A size remembered on a larger display (or written by hand) used to open a window of that size,
// slow beyond playing, and was saved back so that every start repeated it.
TEST_F(RenderedWindowRun, ARememberedSizeIsFittedToTheDisplayAndNeverSavedLarger) {
  setenv("DISPLAY", x.display().c_str(), 1);
  std::ofstream(dir.path() / "set.txt") << "set pref WindowWidth int 3000\nset pref WindowHeight int 2000\n";
  ASSERT_EQ(RunGame("--headless --data-dir '" + dir.path().string() + "' --script '" +
                    (dir.path() / "set.txt").string() + "'")
                .exitCode,
            0);
  ASSERT_EQ(Window("", "fitted.png"), 0);
  EXPECT_EQ(PngSize(dir.path() / "fitted.png"), std::make_pair(1920, 1080));
  EXPECT_EQ(Pref("WindowWidth"), "WindowWidth=1920\n");
  EXPECT_EQ(Pref("WindowHeight"), "WindowHeight=1080\n");
}

// On a full disk the screenshot used to be reported saved, the run ended well and a cut PNG was
// left. The file may not grow past 16 kB here, as on a disk that fills up.
TEST_F(RenderedWindowRun, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNothing) {
  setenv("DISPLAY", x.display().c_str(), 1);
  const auto shot = dir.path() / "shot.png";
  GameRun run = RunCommand("trap '' XFSZ; ulimit -f 16; timeout 120 " + std::string(CURBSIDE_BINARY) +
                           " --data-dir '" + dir.path().string() +
                           "' --size 900x600 --frames 2 --screenshot '" + shot.string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("screenshot failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("screenshot saved"), std::string::npos) << run.out;
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("shot.png", 0), std::string::npos) << entry.path();
  ASSERT_EQ(Window("", "whole.png"), 0);  // with room, the same picture is written whole
  EXPECT_EQ(PngSize(dir.path() / "whole.png"), std::make_pair(900, 600));
}

#if defined(__SANITIZE_ADDRESS__)
#define LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAK_CHECKED 1
#endif
#endif

// A windowed run under the leak checker used to fail at every exit on what the GL driver keeps;
// it passes now, with the checker on, so a leak of the game's own still fails it.
TEST_F(RenderedWindowRun, TheLeakCheckPassesAtTheExitOfAWindowedRun) {
#ifndef LEAK_CHECKED
  GTEST_SKIP() << "only a sanitizer build checks for leaks";
#endif
  setenv("DISPLAY", x.display().c_str(), 1);
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string saved = asan ? asan : "";
  setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 1);
  setenv("LSAN_OPTIONS", ("suppressions=" + std::string(CURBSIDE_SOURCE_DIR) + "/tools/lsan.supp").c_str(),
         1);
  GameRun run = RunGameWithErrors("--data-dir '" + dir.path().string() + "' --ads off --screenshot '" +
                                      (dir.path() / "shot.png").string() + "' --frames 2",
                                  300);
  setenv("ASAN_OPTIONS", saved.c_str(), 1);
  EXPECT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  EXPECT_EQ(run.out.find("LeakSanitizer"), std::string::npos);
}

}  // namespace
