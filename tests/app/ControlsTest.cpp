/*
 * Runs the game headless twice on one data folder, first to store two damaged bindings, then to
 * check the labels on the controls screen, and last counts the log lines naming each binding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

namespace {

// The rest of the controls screen is played by the scripts in tests/scripts; this one also reads
// the log file, which no script command can.
TEST(Controls, ADamagedBindingReadsAsItsDefaultWithOneLogLine) {
  TempDir dir("curbside-damaged");
  // Ends inside an open quote: each run appends its script's path and the closing quote.
  std::string data = "--headless --data-dir '" + dir.path().string() + "' --script '";
  std::ofstream(dir.path() / "damage.script") << "set pref BindKey1_camera int 7\n"
                                                 "set pref BindPad_pause string jump\n";
  GameRun damage = RunGame(data + (dir.path() / "damage.script").string() + "'");
  ASSERT_EQ(damage.exitCode, 0) << damage.out;
  // The agreement is stored first so that the privacy notice is not built with the menu.
  std::ofstream(dir.path() / "read.script")
      << "set pref PolicyAgreed float 1\nkey Return\nwait 3\n"
         "click MainMenuCanvas/MainMenuPanel/SettingsButton\n"
         "click MainMenuCanvas/SettingsPanel/Card/ControlsButton\nframes 1\n"
         "expect get text MainMenuCanvas/ControlsPanel/Card/camera/Key1/Label == C\n"
         "expect get text MainMenuCanvas/ControlsPanel/Card/pause/Pad/Label == START\n";
  GameRun read = RunGame(data + (dir.path() / "read.script").string() + "'");
  EXPECT_EQ(read.exitCode, 0) << read.out;
  EXPECT_EQ(read.out, "");

  // A new start moves the previous log aside, so this one covers the second run alone.
  std::ifstream log(dir.path() / "curbside.log");
  std::stringstream text;
  text << log.rdbuf();
  for (const char* key : {"BindKey1_camera", "BindPad_pause"}) {
    int lines = 0;
    std::istringstream in(text.str());
    // Adds one per line holding the key, however often it appears there; zero would mean a silent
    // fallback, two a repeated report.
    for (std::string line; std::getline(in, line);) lines += line.find(key) != std::string::npos;
    EXPECT_EQ(lines, 1) << key << " in\n" << text.str();
  }
}

}  // namespace
