/*
 * Plays the real menu through its buttons: level list, hints, outside links, exit dialog and car
 * screen, down to the switch into the race scene. Tests put the saved state they need into
 * PlayerPrefs, start the game with StartToMenu, then click and compare labels, visible objects and
 * stored keys. Where a button would be hidden or not interactable, the controller's method is
 * called directly, so its own guard is what gets tested. Calling Install again builds a new engine
 * on the same data folder, which serves both as a restart and as a clean start for the next case
 * of a loop.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/MainMenuManager.h"
#include "game/replay/ReplayStore.h"
#include "game/settings/Constants.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
using cs::PlayerPrefs;

namespace {
const std::string kMenu = "MainMenuCanvas/";
const std::string kList = kMenu + "LevelSelection/";
const std::string kCars = kMenu + "CarSelection/";
// Level(7) gives "MainMenuCanvas/LevelSelection/Level7/"; the closing slash lets callers append
// "Face/Lock" or "Selected".
std::string Level(int n) {
  return kList + "Level" + std::to_string(n) + "/";
}
}  // namespace

class MainMenuTest : public GameFixture {};

TEST_F(MainMenuTest, FreshStoreShowsZeroTotalsAndOnlyLevelOneOpenAndSavesTheSelectedLevel) {
  StartToMenu();
  EXPECT_EQ(TextOf(kMenu + "CashParent/CashText"), "0");
  EXPECT_EQ(TextOf(kMenu + "ScoreDisplay/ScoreText"), "0");
  // The default of -1 tells a stored 1 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", -1), 1);  // written by the start-up refresh
  Click(kMenu + "MainMenuPanel/PlayButton");
  EXPECT_EQ(TextOf(Level(7) + "Face/Label"), "LEVEL 7");
  EXPECT_FALSE(Active(Level(1) + "Face/Lock"));
  for (int n = 2; n <= 10; ++n) EXPECT_TRUE(Active(Level(n) + "Face/Lock")) << n;
}

TEST_F(MainMenuTest, LocksFollowTheHighestOpenLevel) {
  // currentLevel is the stored highest open level and open is how many entries must be unlocked. A
  // stored 11, reached after level 10, still opens just the ten levels in the list.
  struct Case {
    int currentLevel;
    int open;
  } cases[] = {{3, 3}, {10, 10}, {11, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    // The new engine reads the same data folder, so the store is emptied next to drop what the
    // previous case saved.
    Install();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("CurrentLevel", c.currentLevel);
    StartToMenu();
    Click(kMenu + "MainMenuPanel/PlayButton");
    for (int n = 1; n <= 10; ++n) {
      bool open = n <= c.open;
      EXPECT_EQ(Active(Level(n) + "Face/Lock"), !open) << n;
      // The lock picture and the button's state are checked together: a level must not look open
      // yet refuse the press, or the other way round.
      EXPECT_EQ(Find(Level(n) + "Face")->GetComponent<cs::Button>()->interactable(), open) << n;
    }
  }
}

// A saved best park shows its time left under the level's number; a level without one, or with a
// replay file that cannot be used, shows nothing there.
TEST_F(MainMenuTest, TheLevelListShowsTheBestParkOfEachLevel) {
  Install();
  PlayerPrefs::SetInt("CurrentLevel", 10);
  Replay best;
  best.level = 2;
  // Ties the replay to the content now loaded, as a replay driven on it would be.
  best.contentHash = GameContent::Current()->contentHash;
  // Shown as 00:33 below: the fraction is cut off, not rounded up to 34.
  best.timeLeft = 33.7f;
  best.steps.assign(10, cs::DrivingAxes{});
  ASSERT_TRUE(ReplayStore::SaveIfBest(best));
  best.level = 4;
  best.timeLeft = 20.0f;  // under half of the 50 s limit, at least a quarter: the middle grade
  ASSERT_TRUE(ReplayStore::SaveIfBest(best));
  // Written straight to the file, past SaveIfBest, so that the list meets bytes that do not decode
  // as a replay.
  std::ofstream(ReplayStore::FileFor(3), std::ios::binary) << "not a replay at all, just some bytes here";
  best.level = 5;
  best.timeLeft = 1e30f;  // checksum and all: its cast to whole seconds was undefined
  std::ofstream(ReplayStore::FileFor(5), std::ios::binary) << best.Encode();
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  EXPECT_EQ(TextOf(Level(2) + "Face/BestTime"), "BEST 00:33 LEFT");
  EXPECT_EQ(TextOf(Level(2) + "Face/BestStars"), "\u2605\u2605\u2605\u2605\u2605");
  EXPECT_EQ(TextOf(Level(4) + "Face/BestStars"), "\u2605\u2605\u2605");
  // Level 1 has no replay, level 3 has an unreadable file and level 5 a well-formed one with an
  // impossible time; all three must look the same to the player.
  for (int n : {1, 3, 5}) {
    EXPECT_EQ(TextOf(Level(n) + "Face/BestTime"), "") << n;
    EXPECT_EQ(TextOf(Level(n) + "Face/BestStars"), "") << n;
  }
  // The unreadable file is moved aside under a new name instead of being deleted.
  EXPECT_TRUE(std::filesystem::exists(ReplayStore::FileFor(3).string() + ".corrupt-1"));
}

// After three clears the list opens with its highlight on the level NEXT plays, not on LEVEL 1.
TEST_F(MainMenuTest, TheHighlightStartsOnTheSavedSelectedLevel) {
  // The highest open level and the selected one differ on purpose, so a highlight that followed
  // CurrentLevel would land on 4 and fail.
  PlayerPrefs::SetInt("CurrentLevel", 4);
  PlayerPrefs::SetInt("SelectedLevel", 3);
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Active(Level(n) + "Selected"), n == 3) << n;
}

TEST_F(MainMenuTest, SelectingIgnoresClosedLevelsAndHighlightsOnlyTheChosenOne) {
  PlayerPrefs::SetInt("CurrentLevel", 3);
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  auto* menu = MainMenuManager::instance;
  ASSERT_NE(menu, nullptr);
  int clicks = Plays("btn_sound_clip");
  // Called directly because a closed level's button is not interactable and a click on it would
  // fail before reaching this method.
  menu->SelectLevel(4);
  // Still the 1 written at start-up, and with no click sound the refused choice leaves no trace.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 1);
  EXPECT_EQ(Plays("btn_sound_clip"), clicks);
  Click(Level(2) + "Face");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Active(Level(n) + "Selected"), n == 2) << n;
}

TEST_F(MainMenuTest, F1ModeWithoutTheCarShowsTheHintForThreeSecondsAndStaysInTheMenu) {
  StartToMenu();
  Click(kMenu + "F1ModeButton");
  EXPECT_TRUE(Active(kMenu + "UnlockCarText"));
  // The two runs bracket the three seconds: the hint is still up after 2.9 s and gone by 3.1 s.
  engine->RunFor(2.9);
  EXPECT_TRUE(Active(kMenu + "UnlockCarText"));
  engine->RunFor(0.2);
  EXPECT_FALSE(Active(kMenu + "UnlockCarText"));
  EXPECT_EQ(Scene(), kMainMenuScene);
}

// The F1 hint keeps clear of the title and of the buttons round it, in a small window as in the
// usual one.
TEST_F(MainMenuTest, TheF1HintKeepsClearOfTheTitleAndTheButtonsRoundIt) {
  StartToMenu();
  Click(kMenu + "F1ModeButton");
  for (glm::ivec2 window : {glm::ivec2{800, 600}, glm::ivec2{1280, 720}, glm::ivec2{2560, 1080}}) {
    cs::Canvas::SetScreenSize(window.x, window.y);
    // A step lets the layout follow the new window size before the rectangles are read.
    engine->Step();
    auto rect = [&](const std::string& path) {
      return Find(path)->GetComponent<cs::RectTransform>()->CanvasRect();
    };
    // Both rectangles are in canvas units, so they can be compared whatever scale the window gives
    // the canvas.
    cs::Rect hint = rect(kMenu + "UnlockCarText");
    for (const char* other : {"MainMenuPanel/Title", "MainMenuPanel/Subtitle", "F1ModeButton",
                              "MainMenuPanel/LeaderboardButton", "CashParent"})
      EXPECT_FALSE(hint.Overlaps(rect(kMenu + other))) << other << " at " << window.x << "x" << window.y;
  }
  // The screen size is static and would otherwise carry over into later tests.
  cs::Canvas::SetScreenSize(1280, 720);
}

TEST_F(MainMenuTest, ReturningFromAFrozenSceneRunsTheMenuAtNormalSpeed) {
  // Stands in for a race left while paused; the time scale is global, so a scene change alone does
  // not reset it.
  cs::Time::SetTimeScale(0.0f);
  StartToMenu();
  EXPECT_EQ(cs::Time::timeScale(), 1.0f);
}

TEST_F(MainMenuTest, OutsidePagesUseTheConfiguredAddressesWithTheirFixedPaths) {
  StartToMenu();
  // The fixture's URL opener collects the addresses in opened, so no browser is started.
  Click(kMenu + "MainMenuPanel/RateUsButton");
  Click(kMenu + "MainMenuPanel/MoreGamesButton");
  Click(kMenu + "MainMenuPanel/OurStudioButton");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://store.curbside.invalid/store/apps/details?id=io.curbside.parking");
  // Account names are escaped, so a name cannot add query keys of its own.
  EXPECT_EQ(opened[1], "https://store.curbside.invalid/store/apps/developer?id=Curbside%20Games");
  EXPECT_EQ(opened[2], "https://store.curbside.invalid/store/apps/developer?id=Curbside%20Labs");
}

TEST_F(MainMenuTest, ExitDialogYesQuits) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/ExitButton");
  EXPECT_TRUE(Active(kMenu + "ExitPanel"));
  Click(kMenu + "ExitPanel/Card/NoButton");
  EXPECT_FALSE(Active(kMenu + "ExitPanel"));
  // Closing the dialog with NO must leave no quit request behind, otherwise the later check on YES
  // would prove nothing.
  EXPECT_FALSE(engine->quitRequested());
  Click(kMenu + "MainMenuPanel/ExitButton");
  Click(kMenu + "ExitPanel/Card/YesButton");
  EXPECT_TRUE(engine->quitRequested());
}

// --- the car screen, on the real cars file: entry 0 is the F1, entry 1 the starter.

class CarScreenTest : public GameFixture {
 protected:
  // Takes the player's own way to the car screen: PLAY opens the level list, and its NEXT opens
  // the cars.
  void OpenCars() {
    StartToMenu();
    Click(kMenu + "MainMenuPanel/PlayButton");
    Click(kList + "NextButton");
  }
  // Looked up afresh on every call, because Install replaces the engine and a kept pointer would
  // dangle.
  CarSelectionUI& Cars() { return *Find(kMenu + "CarSelection")->GetComponent<CarSelectionUI>(); }
};

// The screen opens on the car to drive: the starter at first, later the car last chosen.
TEST_F(CarScreenTest, FirstStartOwnsAndSelectsTheCarAfterTheStartingPositionAndOpensOnIt) {
  OpenCars();
  EXPECT_EQ(PlayerPrefs::GetString("Vehicle_1"), "Bought");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle_"), 1);
  EXPECT_EQ(TextOf(kCars + "CarCard/CarName"), "City Cab");
  EXPECT_EQ(TextOf(kCars + "CarCard/SelectButton/Label"), "Selected");
  EXPECT_FALSE(Active("Garage/Showcase/Car0"));
  EXPECT_TRUE(Active("Garage/Showcase/Car1"));
  Click(kCars + "PreviousButton");
  EXPECT_EQ(TextOf(kCars + "CarCard/CarName"), "F1");
  EXPECT_TRUE(Active(kCars + "CarCard/BuyButton"));
  EXPECT_FALSE(Active(kCars + "CarCard/SelectButton"));
  EXPECT_EQ(TextOf(kCars + "CarCard/CarPrice"), "30000");
  EXPECT_TRUE(Active("Garage/Showcase/Car0"));
  EXPECT_FALSE(Active("Garage/Showcase/Car1"));

  // Another owned car chosen, the screen left and opened again: it opens on that car.
  PlayerPrefs::SetString("Vehicle_3", "Bought");
  // From the F1 at entry 0, three steps lead to entry 3, the car just marked as bought.
  Cars().NextButton();
  Cars().NextButton();
  Cars().NextButton();
  Click(kCars + "CarCard/SelectButton");
  // Leaves the screen while looking at entry 2, so reopening on 3 shows that the chosen car
  // counts, not the one last viewed.
  Click(kCars + "PreviousButton");
  Click(kCars + "BackButton");
  Click(kList + "NextButton");
  EXPECT_EQ(Cars().index, 3);
  EXPECT_EQ(TextOf(kCars + "CarCard/SelectButton/Label"), "Selected");
  EXPECT_TRUE(Active("Garage/Showcase/Car3"));
  EXPECT_FALSE(Active("Garage/Showcase/Car2"));
}

TEST_F(CarScreenTest, StepsStopAtBothEndsWithoutASound) {
  OpenCars();
  Click(kCars + "PreviousButton");
  // One more step so the sound of the click above is counted before the baseline is taken.
  engine->Step();
  int clicks = Plays("btn_sound_clip");
  Cars().PreviousButton();
  EXPECT_EQ(Cars().index, 0);
  int last = static_cast<int>(Cars().carDetails.size()) - 1;
  // Jumps straight to the last car; a further step must neither pass the end of carDetails nor
  // make a sound.
  Cars().index = last;
  Cars().NextButton();
  EXPECT_EQ(Cars().index, last);
  engine->Step();
  EXPECT_EQ(Plays("btn_sound_clip"), clicks);
}

TEST_F(CarScreenTest, BuyingAtExactlyThePriceLeavesNoCoinsAndShowsTheSelectButton) {
  // Exactly the F1's price, so a check that asked for more than the price would refuse the
  // purchase.
  PlayerPrefs::SetInt("TotalCash", 30000);
  OpenCars();
  Click(kCars + "PreviousButton");
  Click(kCars + "CarCard/BuyButton");
  EXPECT_EQ(Constants::GetTotalCash(), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Vehicle_0"), "Bought");
  EXPECT_EQ(PlayerPrefs::GetString("F1Bought"), "true");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle_"), 0);
  // The car screen and the main menu have separate cash labels, and both must follow the purchase.
  EXPECT_EQ(TextOf(kCars + "CashDisplay/CashText"), "0");
  EXPECT_EQ(TextOf(kMenu + "CashParent/CashText"), "0");
  EXPECT_TRUE(Active(kCars + "CarCard/SelectButton"));
  EXPECT_FALSE(Active(kCars + "CarCard/BuyButton"));
  // Bought is chosen: the button says so, and the card no longer asks for the price.
  EXPECT_EQ(TextOf(kCars + "CarCard/SelectButton/Label"), "Selected");
  EXPECT_EQ(TextOf(kCars + "CarCard/CarPrice"), "OWNED");
}

TEST_F(CarScreenTest, FailedPurchasesShowTheirMessageAndHideTheCarUntilClosed) {
  // One coin short of the price: the closest balance that must still be refused, and it must stay
  // untouched.
  PlayerPrefs::SetInt("TotalCash", 29999);
  OpenCars();
  Click(kCars + "PreviousButton");
  Click(kCars + "CarCard/BuyButton");
  EXPECT_EQ(Constants::GetTotalCash(), 29999);
  EXPECT_EQ(TextOf(kCars + "NoCashPopup/Card/Heading"), "");
  EXPECT_EQ(TextOf(kCars + "NoCashPopup/Card/Details"), "SORRY YOU DON'T HAVE ENOUGH COINS TO BUY THIS CAR");
  EXPECT_FALSE(Active("Garage/Showcase/Car0"));
  Click(kCars + "NoCashPopup/Card/OkButton");
  EXPECT_TRUE(Active("Garage/Showcase/Car0"));
  // Owned is tested first, whatever the balance.
  Cars().index = 1;
  // Called directly, since the card of an owned car offers SELECT in place of BUY. The 29999 coins
  // left over must not bring up the message about missing coins.
  Cars().BuyButtonPressed();
  EXPECT_EQ(TextOf(kCars + "NoCashPopup/Card/Heading"), "CAR BOUGHT");
  EXPECT_EQ(TextOf(kCars + "NoCashPopup/Card/Details"), "YOU HAVE ALREADY BOUGHT THIS CAR ");
}

TEST_F(CarScreenTest, OnlyTheExactNameF1UnlocksTheF1Mode) {
  // Near misses in case, in spaces before and after, and in punctuation, next to the one name that
  // counts.
  const char* names[] = {"F1", "f1", "F1 ", " F1", "F-1"};
  for (const char* name : names) {
    SCOPED_TRACE(std::string("'") + name + "'");
    Install();
    PlayerPrefs::DeleteAll();  // a fresh store for each name
    PlayerPrefs::SetInt("TotalCash", 30000);
    OpenCars();
    Cars().PreviousButton();
    // Renames entry 0 in the loaded list alone; the Install at the top of the loop brings back the
    // real name for the next case.
    Cars().carDetails[0].Name = name;
    Cars().BuyButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetString("F1Bought", "false"), std::string(name) == "F1" ? "true" : "false");
  }
}

TEST_F(CarScreenTest, RecommendationPopupShowsOnceThenPlayGoesOnWithTheCarMarkedNotRecommended) {
  // The starter car is recommended up to level 3.
  PlayerPrefs::SetInt("CurrentLevel", 7);
  // Level 7 lies beyond the starter's recommended range, so the first PLAY must warn.
  PlayerPrefs::SetInt("SelectedLevel", 7);
  OpenCars();
  Click(kCars + "PlayButton");
  EXPECT_TRUE(Active(kCars + "CarRecommendationPopup"));
  EXPECT_FALSE(Active(kMenu + "MenuLoadingScreen"));
  Click(kCars + "CarRecommendationPopup/Card/OkButton");
  // The second press goes through: the warning informs the player once but does not forbid the
  // car.
  Click(kCars + "PlayButton");
  EXPECT_FALSE(Active(kCars + "CarRecommendationPopup"));
  EXPECT_TRUE(Active(kMenu + "MenuLoadingScreen"));
  // The default of -1 tells a stored 0, not recommended, from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("CarRecommended", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Mode"), 1);
}

TEST_F(CarScreenTest, PlayWaitsThreeRealSecondsEvenWhenTheGameIsFrozen) {
  // The last level the starter is still recommended for, so PLAY goes on without the popup and
  // stores 1.
  PlayerPrefs::SetInt("SelectedLevel", 3);
  OpenCars();
  Click(kCars + "PlayButton");
  EXPECT_EQ(PlayerPrefs::GetInt("CarRecommended", -1), 1);
  // Frozen after the press, so a wait counted in game time would never end; the scene must still
  // change between 2.9 and 3.1 s.
  cs::Time::SetTimeScale(0.0f);
  engine->RunFor(2.9);
  EXPECT_EQ(Scene(), kMainMenuScene);
  engine->RunFor(0.2);
  EXPECT_EQ(Scene(), kGamePlayScene);
}

TEST_F(CarScreenTest, EndlessStartFromTheMainMenuNeverWarnsAndStillSwitchesScene) {
  PlayerPrefs::SetString("F1Bought", "true");
  // In level play the starter would bring up the warning for level 9; the endless mode, stored as
  // Mode 2, must skip it.
  PlayerPrefs::SetInt("SelectedLevel", 9);
  StartToMenu();
  Click(kMenu + "F1ModeButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Mode"), 2);
  EXPECT_FALSE(Active(kCars + "CarRecommendationPopup"));
  EXPECT_TRUE(Active(kMenu + "MenuLoadingScreen"));
  engine->RunFor(3.1);
  EXPECT_EQ(Scene(), kGamePlayScene);
}

TEST_F(CarScreenTest, ARestartKeepsCoinsLevelsCarsAndSettings) {
  PlayerPrefs::SetInt("TotalCash", 31000);
  PlayerPrefs::SetInt("CurrentLevel", 4);
  OpenCars();
  Click(kCars + "PreviousButton");
  Click(kCars + "CarCard/BuyButton");
  Click(kCars + "BackButton");
  Click(kList + "BackButton");
  Click(kMenu + "MainMenuPanel/SettingsButton");
  Click(kMenu + "SettingsPanel/Card/SoundToggle");
  // Without this step the changes might not have reached the disk when the engine is replaced.
  engine->Step();  // saved at the end of the frame

  Install();  // a new process on the same data folder
  StartToMenu();
  // 31000 coins less the F1's price of 30000.
  EXPECT_EQ(TextOf(kMenu + "CashParent/CashText"), "1000");
  EXPECT_EQ(PlayerPrefs::GetString("Vehicle_0"), "Bought");
  EXPECT_EQ(PlayerPrefs::GetString("F1Bought"), "true");
  EXPECT_FALSE(Constants::isSoundOn());
  Click(kMenu + "MainMenuPanel/PlayButton");
  // Level 4 open and level 5 locked show that the stored progress came back as it was, neither
  // lost nor moved on.
  EXPECT_FALSE(Active(Level(4) + "Face/Lock"));
  EXPECT_TRUE(Active(Level(5) + "Face/Lock"));
}

}  // namespace game::test
