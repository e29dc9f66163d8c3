#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PlayScript.h"

using namespace cs::test;

namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kSettings = kMenu + "SettingsPanel/Card/";
const std::string kControls = kMenu + "ControlsPanel/Card/";
const std::string kPrompt = kMenu + "BindingPrompt";

std::string Cell(const std::string& control, const std::string& cell) {
  return kControls + control + "/" + cell;
}

std::string Caption(const std::string& control, const std::string& cell) {
  return "get text " + Cell(control, cell) + "/Label";
}

// Past the splash to the main menu, the privacy notice agreed before.
std::vector<Step> ToMenu() {
  return {{"set pref PolicyAgreed float 1"}, {"key Return"}, {"wait 3"}, {"get scene", "MainMenu"}};
}

std::vector<Step> ToControls() {
  std::vector<Step> steps = ToMenu();
  steps.insert(steps.end(), {{"click " + kMenu + "MainMenuPanel/SettingsButton"},
                             {"click " + kSettings + "ControlsButton"},
                             {"frames 1"}});
  return steps;
}

// Level 1 straight away, past its countdown, with no intro and no car notice.
std::vector<Step> ToRace() {
  std::vector<Step> steps = {{"set pref CarRecommended int 1"}, {"set pref Mode int 1"}};
  std::vector<Step> menu = ToMenu();
  steps.insert(steps.end(), menu.begin(), menu.end());
  // The menu visit plays the intro again; the car stands still under it, so it is skipped.
  steps.insert(steps.end(),
               {{"load GamePlay"}, {"wait 1"}, {"click IntroCanvas/Animation_Panel/SkipBtn"}, {"wait 5"}});
  return steps;
}

// The speed in `get pose`'s line (its last field, km/h) is past `kmh` forwards.
std::function<bool(const std::string&)> Faster(double kmh) {
  return [kmh](const std::string& pose) { return std::stod(pose.substr(pose.rfind(' ') + 1)) > kmh; };
}
std::function<bool(const std::string&)> Still() {
  return [](const std::string& pose) { return std::abs(std::stod(pose.substr(pose.rfind(' ') + 1))) < 0.5; };
}

TEST(Controls, ARebindingOnTheScreenSurvivesARestartAndDrivesTheCar) {
  TempDir dir("curbside-rebind");
  std::vector<Step> first = ToControls();
  first.insert(first.end(), {{"get focus", Cell("accelerate", "Key1")},
                             {"key Return"},
                             {"get active " + kPrompt, "true"},
                             {"get text " + kPrompt + "/Card/Title", "PRESS THE NEW KEY FOR ACCELERATE"},
                             {"key I"},
                             {"get active " + kPrompt, "false"},
                             {Caption("accelerate", "Key1"), "I"},
                             {"get pref BindKey1_accelerate", "BindKey1_accelerate=I"}});
  PlayScript(dir, "rebind", first);

  std::vector<Step> second = ToRace();
  second.insert(second.end(), {{"get pose", std::nullopt, Still()},
                               {"key W 2"},
                               {"get pose", std::nullopt, Still()},  // W accelerates no more
                               {"key I 2"},
                               {"get pose", std::nullopt, Faster(10.0)},
                               {"load MainMenu"},
                               {"wait 2"},
                               {"click " + kMenu + "MainMenuPanel/SettingsButton"},
                               {"click " + kSettings + "ControlsButton"},
                               {Caption("accelerate", "Key1"), "I"}});
  PlayScript(dir, "after-restart", second);
}

TEST(Controls, ATakenKeyIsSwappedAndResetRestoresEveryDefault) {
  TempDir dir("curbside-swap");
  std::vector<Step> steps = ToControls();
  steps.insert(steps.end(), {{"click " + Cell("brake", "Key1")},
                             {"key W"},
                             {Caption("brake", "Key1"), "W"},
                             {Caption("accelerate", "Key1"), "S"},  // brake's old key
                             {"click " + Cell("restart", "Pad")},
                             {"pad start"},
                             {Caption("restart", "Pad"), "START"},
                             {Caption("pause", "Pad"), "BACK"},
                             {"click " + Cell("handbrake", "Key2")},
                             {"key LeftShift"},
                             {Caption("handbrake", "Key2"), "L-SHIFT"},
                             {"click " + Cell("accelerate", "Key2")},
                             {"key Backspace"},  // leaves it empty
                             {Caption("accelerate", "Key2"), "\u2014"},
                             {"get pref BindKey2_accelerate", "BindKey2_accelerate=none"},
                             {"click " + kControls + "ResetButton"},
                             {Caption("accelerate", "Key1"), "W"},
                             {Caption("accelerate", "Key2"), "UP"},
                             {Caption("brake", "Key1"), "S"},
                             {Caption("handbrake", "Key2"), "\u2014"},
                             {Caption("restart", "Pad"), "BACK"},
                             {Caption("pause", "Pad"), "START"},
                             {"get pref BindKey1_brake", "BindKey1_brake absent"}});
  PlayScript(dir, "swap", steps);
}

TEST(Controls, ADamagedBindingReadsAsItsDefaultWithOneLogLine) {
  TempDir dir("curbside-damaged");
  PlayScript(dir, "damage", {{"set pref BindKey1_camera int 7"}, {"set pref BindPad_pause string jump"}});
  std::vector<Step> steps = ToControls();
  steps.insert(steps.end(), {{Caption("camera", "Key1"), "C"}, {Caption("pause", "Pad"), "START"}});
  PlayScript(dir, "read", steps);
  std::ifstream log(dir.path() / "curbside.log");
  std::stringstream text;
  text << log.rdbuf();
  for (const char* key : {"BindKey1_camera", "BindPad_pause"}) {
    int lines = 0;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) lines += line.find(key) != std::string::npos;
    EXPECT_EQ(lines, 1) << key << " in\n" << text.str();
  }
}

// The screen from the main menu and back with one device only: a key rebound and a capture
// cancelled, the focus back on the button that opened each screen.
TEST(Controls, TheScreenIsUsableWithKeysAlone) {
  TempDir dir("curbside-controls-keys");
  std::vector<Step> steps = ToMenu();
  steps.insert(steps.end(), {{"key Down"},
                             {"key Left"},
                             {"get focus", kMenu + "MainMenuPanel/SettingsButton"},
                             {"key Return"},
                             {"key Up"},  // from the music switch round to the bottom row
                             {"key Down"},
                             {"key Down"},
                             {"key Down"},
                             {"key Down"},
                             {"key Down"},
                             {"key Down"},
                             {"key Left"},
                             {"get focus", kSettings + "ControlsButton"},
                             {"key Return"},
                             {"get focus", Cell("accelerate", "Key1")},
                             {"key Down"},
                             {"key Right"},
                             {"get focus", Cell("brake", "Key2")},
                             {"key Return"},
                             {"key Escape"},  // cancels the capture, not the screen
                             {"get active " + kPrompt, "false"},
                             {"get active " + kMenu + "ControlsPanel", "true"},
                             {"get focus", Cell("brake", "Key2")},
                             {Caption("brake", "Key2"), "DOWN"},
                             {"key Return"},
                             {"key K"},
                             {Caption("brake", "Key2"), "K"},
                             {"key Escape"},
                             {"get active " + kMenu + "ControlsPanel", "false"},
                             {"get focus", kSettings + "ControlsButton"},
                             {"key Escape"},
                             {"get focus", kMenu + "MainMenuPanel/SettingsButton"},
                             {"get pref BindKey2_brake", "BindKey2_brake=K"}});
  PlayScript(dir, "keys", steps);
}

TEST(Controls, TheScreenIsUsableWithAPadAlone) {
  TempDir dir("curbside-controls-pad");
  std::vector<Step> steps = ToMenu();
  steps.insert(steps.end(), {{"pad down"},
                             {"pad left"},
                             {"pad a"},
                             {"pad up"},
                             {"pad down"},
                             {"pad down"},
                             {"pad down"},
                             {"pad down"},
                             {"pad down"},
                             {"pad down"},
                             {"pad left"},
                             {"get focus", kSettings + "ControlsButton"},
                             {"pad a"},
                             {"pad right"},
                             {"pad right"},
                             {"get focus", Cell("accelerate", "Pad")},
                             {"pad a"},
                             {"get text " + kPrompt + "/Card/Title", "PRESS THE NEW BUTTON FOR ACCELERATE"},
                             {"pad b"},  // cancels
                             {"get active " + kPrompt, "false"},
                             {Caption("accelerate", "Pad"), "RT"},
                             {"pad a"},
                             {"pad rb"},
                             {Caption("accelerate", "Pad"), "RB"},
                             {"get pref BindPad_accelerate", "BindPad_accelerate=rb"},
                             {"pad b"},
                             {"get focus", kSettings + "ControlsButton"},
                             {"pad b"},
                             {"get focus", kMenu + "MainMenuPanel/SettingsButton"}});
  PlayScript(dir, "pad", steps);
}

}  // namespace
