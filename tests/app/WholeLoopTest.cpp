#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlayScript.h"

using namespace cs::test;

namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kList = kMenu + "LevelSelection/";
const std::string kCars = kMenu + "CarSelection/";
const std::string kCard = kCars + "CarCard/";
const std::string kClear = "GameplayCanvas/levelClearPanel";
const std::string kSkipIntro = "click IntroCanvas/Animation_Panel/SkipBtn";

std::string Level(int n) {
  return kList + "Level" + std::to_string(n) + "/Face";
}

// The level list opened from the main menu, `onList` checked there, then `level` chosen and the car
// screen shown, one frame later so its first start has run.
std::vector<Step> ToCarScreen(int level, const std::vector<Step>& onList) {
  std::vector<Step> steps{{"click " + kMenu + "MainMenuPanel/PlayButton"}, {"frames 1"}};
  steps.insert(steps.end(), onList.begin(), onList.end());
  steps.insert(steps.end(), {{"click " + Level(level)}, {"click " + kList + "NextButton"}, {"frames 1"}});
  return steps;
}

// The car screen's play button, the 3 s wait and the loading of the level.
std::vector<Step> StartFromCarScreen(const char* recommended) {
  return {{"click " + kCars + "PlayButton"},
          {"wait 4"},
          {"get scene", "GamePlay"},
          {"get pref Mode", "Mode=1"},
          {"get pref CarRecommended", recommended}};
}

// The bot drives until the level-clear panel is up.
std::vector<Step> BotClears(const char* cash, const char* current) {
  return {{"wait 90"},
          {"get active " + kClear, "true"},
          {"get pref TotalCash", cash},
          {"get pref CurrentLevel", current}};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A fresh install played by the bot through the real binary: splash, menu, level 1 with the starter
// car, the next button to level 2, back to the menu, a purchase refused and then one paid for with
// the coins earned, the bought car selected and driven; a second process keeps all of it.
TEST(WholeLoop, AFreshInstallPlaysBuysAndKeepsItsProgressAcrossARestart) {
  TempDir dir("curbside-loop");
  PlayScript(
      dir, "first",
      Join({{{"get scene", "Start"},
             {"get text SplashCanvas/LoadingScreen/Loading_txt", "TAP TO START"},
             {"wait 3"},
             {"get scene", "MainMenu"},
             {"get active " + kMenu + "PolicyNotice", "true"},
             {"click " + kMenu + "PolicyNotice/Card/AgreeButton"},
             {"get text " + kMenu + "CashParent/CashText", "0"},
             {"get text " + kMenu + "ScoreDisplay/ScoreText", "0"},
             {"get pref SelectedLevel", "SelectedLevel=1"},
             // settings: music off, steering by tilt
             {"click " + kMenu + "MainMenuPanel/SettingsButton"},
             {"click " + kMenu + "SettingsPanel/Card/MusicToggle"},
             {"click " + kMenu + "SettingsPanel/Card/TiltCheckbox"},
             {"click " + kMenu + "SettingsPanel/Card/BackButton"},
             {"get pref music", "music=1"},
             {"get pref VehicleControl", "VehicleControl=tilt"}},
            ToCarScreen(1, {{"get text " + Level(7) + "/Label", "LEVEL 7"},
                            {"get active " + Level(1) + "/Lock", "false"},
                            {"get active " + Level(2) + "/Lock", "true"},
                            {"get interactable " + Level(2), "false"}}),
            {// it opens on the starter, owned and chosen; the first car, before it, is for sale
             {"get text " + kCard + "CarName", "City Cab"},
             {"click " + kCars + "PreviousButton"},
             {"get text " + kCard + "CarName", "F1"},
             {"get active " + kCard + "BuyButton", "true"},
             {"get text " + kCard + "CarPrice", "30000"},
             {"get text " + kCars + "CashDisplay/CashText", "0"},
             {"click " + kCars + "NextButton"},
             {"get text " + kCard + "CarName", "City Cab"},
             {"get active " + kCard + "SelectButton", "true"},
             {"get text " + kCard + "SelectButton/Label", "Selected"},
             {"get pref Vehicle_1", "Vehicle_1=Bought"},
             {"get pref SelectedVehicle_", "SelectedVehicle_=1"}},
            StartFromCarScreen("CarRecommended=1"),
            {{"autoplay on"}, {"get active IntroCanvas/Animation_Panel/SkipBtn", "true"}, {kSkipIntro}},
            BotClears("TotalCash=500", "CurrentLevel=2"),
            {{"get text " + kClear + "/Card/coinsEarnedRow/coinsEarned", "500"},
             {"click " + kClear + "/Card/NextButton"},
             {"wait 4"},
             {"get scene", "GamePlay"},
             {"get pref SelectedLevel", "SelectedLevel=2"},
             {"get active IntroCanvas/Animation_Panel/SkipBtn", "false"}},  // once per menu visit
            BotClears("TotalCash=1200", "CurrentLevel=3"),
            {{"click " + kClear + "/Card/MenuButton"},
             {"wait 4"},
             {"get scene", "MainMenu"},
             {"get text " + kMenu + "CashParent/CashText", "1200"}},
            ToCarScreen(3, {{"get active " + Level(3) + "/Lock", "false"},
                            {"get active " + Level(4) + "/Lock", "true"}}),
            {{"click " + kCars + "NextButton"},
             {"get text " + kCard + "CarName", "Metro Hatch"},
             {"get text " + kCard + "CarPrice", "2500"},
             {"click " + kCard + "BuyButton"},
             {"get active " + kCars + "NoCashPopup", "true"},
             {"get text " + kCars + "NoCashPopup/Card/Heading", ""},
             {"get text " + kCars + "NoCashPopup/Card/Details",
              "SORRY YOU DON'T HAVE ENOUGH COINS TO BUY THIS CAR"},
             {"get active Garage/Showcase/Car2", "false"},
             {"click " + kCars + "NoCashPopup/Card/OkButton"},
             {"get active Garage/Showcase/Car2", "true"},
             {"get pref TotalCash", "TotalCash=1200"},
             {"get pref Vehicle_2", "Vehicle_2 absent"},
             {"get pref SelectedVehicle_", "SelectedVehicle_=1"}},
            StartFromCarScreen("CarRecommended=1"),
            {{kSkipIntro}},
            BotClears("TotalCash=2100", "CurrentLevel=4"),
            {{"click " + kClear + "/Card/NextButton"}, {"wait 4"}},
            BotClears("TotalCash=3200", "CurrentLevel=5"),
            {{"click " + kClear + "/Card/MenuButton"},
             {"wait 4"},
             {"get text " + kMenu + "CashParent/CashText", "3200"}},
            ToCarScreen(5, {{"get active " + Level(5) + "/Lock", "false"}}),
            {{"click " + kCars + "NextButton"},
             {"click " + kCard + "BuyButton"},
             {"get active " + kCars + "NoCashPopup", "false"},
             {"get pref Vehicle_2", "Vehicle_2=Bought"},
             {"get pref SelectedVehicle_", "SelectedVehicle_=2"},
             {"get pref TotalCash", "TotalCash=700"},
             {"get text " + kCars + "CashDisplay/CashText", "700"},
             {"get active " + kCard + "BuyButton", "false"},
             {"get active " + kCard + "SelectButton", "true"},
             {"click " + kCard + "SelectButton"},
             {"get text " + kCard + "SelectButton/Label", "Selected"},
             {"click " + kCars + "PreviousButton"},
             {"get text " + kCard + "SelectButton/Label", "Select"},
             {"click " + kCars + "NextButton"}},
            StartFromCarScreen(
                "CarRecommended=1"),  // the bought car drives: the starter is not meant for level 5
            {{kSkipIntro}},
            BotClears("TotalCash=2000", "CurrentLevel=6")}));
  if (HasFatalFailure()) return;

  PlayScript(
      dir, "second",
      Join({{{"get scene", "Start"},
             {"wait 3"},
             {"get scene", "MainMenu"},
             {"get exists " + kMenu + "PolicyNotice", "false"},
             {"get text " + kMenu + "CashParent/CashText", "2000"},
             {"get pref music", "music=1"},
             {"get pref VehicleControl", "VehicleControl=tilt"},
             {"get pref Vehicle_2", "Vehicle_2=Bought"}},
            ToCarScreen(6, {{"get active " + Level(6) + "/Lock", "false"},
                            {"get active " + Level(7) + "/Lock", "true"}}),
            {{"get pref SelectedLevel", "SelectedLevel=6"},
             {"get text " + kCard + "SelectButton/Label", "Selected"},  // each menu starts on the starter
             {"click " + kCars + "PreviousButton"},
             {"get active " + kCard + "BuyButton", "true"},  // F1 still for sale
             {"click " + kCars + "NextButton"},
             {"click " + kCars + "NextButton"},
             {"get text " + kCard + "CarName", "Metro Hatch"},
             {"get active " + kCard + "SelectButton", "true"},
             {"get text " + kCard + "SelectButton/Label", "Select"}}}));
}

// The buttons a device presses in a script: one for each way of moving, choosing and leaving.
struct Device {
  const char* name;
  std::string confirm, back, up, down, left, right, pause;
};

// A fresh install played without a pointer: the splash, the privacy notice, level 1 parked by the
// bot, its next button, the pause menu back to the menu, a car bought in the shop and driven. The
// store starts with the coins of a few earlier levels, so level 1's reward pays for the car.
std::vector<Step> LoopWithout(const Device& d) {
  const std::string cars = kCars;
  return {{"set pref TotalCash int 2000"},
          {"get scene", "Start"},
          {d.confirm},  // the splash's tap area
          {"wait 3"},
          {"get scene", "MainMenu"},
          {"get focus", "MainMenuCanvas/PolicyNotice/Card/AgreeButton"},
          {d.confirm},
          {"get pref PolicyAgreed", "PolicyAgreed=1"},
          {"get focus", "MainMenuCanvas/MainMenuPanel/PlayButton"},
          {d.back},  // the exit dialog, and no to it
          {"get focus", "MainMenuCanvas/ExitPanel/Card/NoButton"},
          {d.back},
          {"get active MainMenuCanvas/ExitPanel", "false"},
          {"get focus", "MainMenuCanvas/MainMenuPanel/ExitButton"},  // back where the dialog came from
          {d.left},
          {d.up},
          {"get focus", "MainMenuCanvas/MainMenuPanel/PlayButton"},
          {d.confirm},
          {"wait 1"},
          {"get focus", kList + "NextButton"},
          {d.left},
          {"get focus", kList + "BackButton"},
          {d.up},  // past the locked levels to the open one
          {"get focus", Level(1)},
          {d.confirm},
          {d.down},
          {d.right},
          {"get focus", kList + "NextButton"},
          {d.confirm},
          {"wait 1"},
          {"get focus", cars + "PlayButton"},
          {d.confirm},
          {"wait 4"},
          {"get scene", "GamePlay"},
          {"get pref SelectedLevel", "SelectedLevel=1"},
          {"autoplay on"},
          {"get focus", "IntroCanvas/Animation_Panel/SkipBtn"},
          {d.back},
          {"frames 2"},
          {"get active IntroCanvas/Animation_Panel", "false"},
          {"wait 90"},
          {"get active " + kClear, "true"},
          {"get pref TotalCash", "TotalCash=2500"},
          {"get focus", kClear + "/Card/NextButton"},
          {d.confirm},
          {"wait 4"},
          {"get scene", "GamePlay"},
          {"get pref SelectedLevel", "SelectedLevel=2"},
          {"autoplay off"},
          {"wait 6"},             // the countdown
          {"get focus", "none"},  // a race keeps its keys for driving
          {d.pause},
          {"frames 1"},
          {"get focus", "GameplayCanvas/pausePanel/Card/ResumeButton"},
          {d.down},
          {d.down},
          {"get focus", "GameplayCanvas/pausePanel/Card/MenuButton"},
          {d.confirm},
          {"wait 4"},
          {"get scene", "MainMenu"},
          {d.confirm},
          {"wait 1"},
          {d.confirm},
          {"wait 1"},
          {"get focus", cars + "PlayButton"},
          {"get text " + kCard + "CarName", "City Cab"},  // the car to drive
          {d.up},
          {"get focus", cars + "NextButton"},
          {d.confirm},
          {"get text " + kCard + "CarName", "Metro Hatch"},
          {d.left},
          {d.left},
          {"get focus", kCard + "BuyButton"},
          {d.confirm},
          {"get pref Vehicle_2", "Vehicle_2=Bought"},
          {"get pref SelectedVehicle_", "SelectedVehicle_=2"},
          {"get pref TotalCash", "TotalCash=0"},
          {d.down},
          {d.right},
          {"get focus", cars + "PlayButton"},
          {d.confirm},
          {"wait 4"},
          {"get scene", "GamePlay"},
          {"get pref SelectedLevel", "SelectedLevel=2"}};
}

TEST(WholeLoop, KeysAloneTakeAFreshInstallFromTheSplashToABoughtCar) {
  TempDir dir("curbside-keys");
  PlayScript(dir, "keys",
             LoopWithout({"keys", "key Return", "key Escape", "key Up", "key Down", "key Left", "key Right",
                          "key Escape"}));
}

TEST(WholeLoop, APadAloneTakesAFreshInstallFromTheSplashToABoughtCar) {
  TempDir dir("curbside-pad");
  PlayScript(
      dir, "pad",
      LoopWithout({"pad", "pad a", "pad b", "pad up", "pad down", "pad left", "pad right", "pad start"}));
}

}  // namespace
