#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

namespace {

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// GNU long options: a value joined by '=' and '--' work as in every other program.
TEST(CommandLine, TakesGnuLongOptions) {
  TempDir dir("curbside-gnu");
  std::ofstream(dir.path() / "s.txt") << "get pref Nothing\nquit\n";
  GameRun run =
      RunGame("--headless --seed=5 --size=800x600 --render-scale=0.75 --data-dir=" + Quoted(dir.path()) +
              " --script=" + Quoted(dir.path() / "s.txt") + " --");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Nothing absent\n");
}

// Every value has one way to be written; each of these was accepted, some meaning something else.
// A mistake is one line and a pointer to --help, not the whole usage.
TEST(CommandLine, RefusesEveryOtherFormInOneLine) {
  const char* refused[] = {
      "--seed +5",
      "--seed ' 5'",
      "--seed -1",
      "--seed 4294967296",
      "--seed 07",
      "--size ' 800x600'",
      "--size 800x600x",
      "--size 800X600",
      "--size +800x600",
      "--size 0800x600",
      "--size 0x600",
      "--render-scale 0x1p-1",
      "--render-scale 5e-1",
      "--render-scale .5",
      "--render-scale 0.5.",
      "--render-scale ' 1'",
      "--render-scale inf",
      "--fps-cap +60",
      "--frames 0",
      "--frames 1e3",
      "--frobnicate",
      "--size",
      "stray",
      "--headless --script - -- stray",
  };
  for (const char* args : refused) {
    GameRun run = RunGameWithErrors(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(run.out.find("usage:"), std::string::npos) << args << "\n" << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("\nTry 'curbside --help' for more information.\n"), std::string::npos) << args;
  }
}

// A windowed start that cannot go on stops before it opens a window or touches the data folder:
// two starts without a display used to push the last real run's log out of the way.
TEST(CommandLine, AFailedStartLeavesTheDataFolderAsItWas) {
  TempDir dir("curbside-failed-start");
  std::ofstream(dir.path() / "quit.txt") << "quit\n";
  GameRun real =
      RunGame("--headless --data-dir " + Quoted(dir.path()) + " --script " + Quoted(dir.path() / "quit.txt"));
  ASSERT_EQ(real.exitCode, 0);
  const std::string log = ReadAll(dir.path() / "curbside.log");
  ASSERT_NE(log.find("random seed"), std::string::npos);
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
  for (int start = 0; start < 2; ++start) {
    GameRun failed = RunCommand(noDisplay + CURBSIDE_BINARY + " --data-dir " + Quoted(dir.path()) + " 2>&1");
    EXPECT_EQ(failed.exitCode, 3) << failed.out;
    EXPECT_NE(failed.out.find("graphical desktop"), std::string::npos) << failed.out;
  }
  EXPECT_EQ(ReadAll(dir.path() / "curbside.log"), log);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "curbside.log.1"));

  // A fresh data folder is not even made; a missing script is named before any window opens.
  GameRun fresh =
      RunCommand(noDisplay + CURBSIDE_BINARY + " --data-dir " + Quoted(dir.path() / "new") + " 2>&1");
  EXPECT_EQ(fresh.exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new"));
  GameRun script = RunGameWithErrors("--data-dir " + Quoted(dir.path() / "new") + " --script /missing");
  EXPECT_EQ(script.exitCode, 2);
  EXPECT_NE(script.out.find("cannot read the script /missing"), std::string::npos) << script.out;
  GameRun content = RunGameWithErrors("--headless --script " + Quoted(dir.path() / "quit.txt") +
                                      " --content /no-such-content --data-dir " + Quoted(dir.path() / "new"));
  EXPECT_EQ(content.exitCode, 1);
  EXPECT_NE(content.out.find("no game content"), std::string::npos) << content.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new"));
}

// A start that stops once it holds the data folder, as much as a run that ends, lets go of it
// and leaves no `.lock` behind: failed starts used to leave one in a folder they did not use.
TEST(CommandLine, EveryWayOutAfterTakingTheDataFolderRemovesItsLock) {
  TempDir dir("curbside-lock");
  const auto data = dir.path() / "data";
  const auto brokenContent = dir.path() / "content";
  std::filesystem::create_directories(brokenContent);
  std::ofstream(brokenContent / "levels.json") << "{ not json";
  std::ofstream(dir.path() / "quit.txt") << "quit\n";
  std::ofstream(dir.path() / "fails.txt") << "no-such-command\n";
  const std::string script = " --script " + Quoted(dir.path() / "quit.txt");
  struct Case {
    std::string command;
    int exitCode;
    const char* says;
  } cases[] = {
      {"--headless" + script + " --content " + Quoted(brokenContent), 1, "levels.json"},
      // A display the game cannot draw on: the video starts, the window does not open.
      {"--frames 1", 3, "no window can be opened"},
      {"--headless --script " + Quoted(dir.path() / "fails.txt"), 1, "no-such-command"},
      {"--headless" + script, 0, ""},
  };
  std::filesystem::create_directories(data);
  for (auto& c : cases) {
    const std::string command = "SDL_VIDEODRIVER=dummy timeout 60 " + std::string(CURBSIDE_BINARY) + " " +
                                c.command + " --data-dir " + Quoted(data) + " 2>&1";
    GameRun run = RunCommand(command);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.command << "\n" << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.command << "\n" << run.out;
    EXPECT_FALSE(std::filesystem::exists(data / ".lock")) << c.command;
  }
}

// Files the command line names for writing are looked at first: a FIFO used to block the start, a
// device or a folder to swallow the output while the run said all was well.
TEST(CommandLine, OutputFilesThatAreNotRegularFilesAreRefusedAtOnce) {
  TempDir dir("curbside-outputs");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
  std::ofstream(dir.path() / "file") << "x";
  const std::string data = " --data-dir " + Quoted(dir.path() / "data");
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--screenshot " + Quoted(dir.path() / "fifo"), "it is not a regular file"},
      {"--screenshot /dev/full", "it is not a regular file"},
      {"--screenshot " + Quoted(dir.path()), "it is a folder"},
      {"--screenshot " + Quoted(dir.path() / "missing" / "s.png"), "No such file"},
      {"--frame-stats " + Quoted(dir.path() / "fifo"), "it is not a regular file"},
      {"--frame-stats /dev/full", "it is not a regular file"},
      {"--frame-stats " + Quoted(dir.path()), "it is a folder"},
      {"--frame-stats " + Quoted(dir.path() / "missing" / "f.csv"), "No such file"},
      {"--frame-stats " + Quoted(dir.path() / "file" / "f.csv"), "Not a directory"},
      {"--headless --script - --frame-stats " + Quoted(dir.path() / "f.csv"),
       "cannot be used with --headless"},
  };
  for (auto& c : cases) {
    GameRun run = RunGameWithErrors(c.args + data, 10);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'),
              1 + (run.out.find("Try '") != std::string::npos))
        << run.out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

}  // namespace
