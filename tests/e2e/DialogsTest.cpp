/*
 * Opens dialogs one after another from a table and presses their buttons through the event system.
 * Each table entry pairs the steps that bring a dialog up with the root path that must then be
 * active. Open rebuilds the game and runs those steps, Buttons lists the pressable paths once, and
 * the loop looks each path up again just before pressing it. Paths are carried rather than
 * pointers because a press may close the dialog or change scene, and reopening builds new objects.
 * A dialog's steps must load a scene before they click anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/session/GameManager.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kMission = kMenu + "MissionMode/MissionModePanel/";
const std::string kUi = "GameplayCanvas/";

// Every dialog and popup of every scene, opened the way a player opens it, and every one of its
// buttons pressed: each must take the press, so nothing of the screen under it may lie on top.
class DialogsTest : public GameFixture {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so that whatever it builds already finds the scripted back end
    // chosen.
    ads = AdBackEnd::Scripted;
    GameFixture::SetUp();
  }

  struct Dialog {
    std::string name;
    std::function<void()> open;
    std::string root;  // shown while the dialog is up
  };

  // A fresh game on a fresh store, then the dialog's own way in.
  void Open(const Dialog& d) {
    // The wipe comes before d.open, so preferences an entry writes for itself, such as
    // CurrentLevel 10, are still there when its menu starts.
    Install();
    cs::PlayerPrefs::DeleteAll();
    d.open();
    // A fatal assertion returns from this helper alone, which is why callers check HasFatalFailure
    // after Open.
    ASSERT_TRUE(Active(d.root)) << d.name << " did not open";
  }
  void Menu() { StartToMenu(); }
  void MissionMode() {
    StartToMenu();
    Click(kMenu + "MainMenuPanel/MissionModeButton");
  }
  void CarScreen() {
    StartToMenu();
    Click(kMenu + "MainMenuPanel/PlayButton");
    Click(kMenu + "LevelSelection/NextButton");
  }
  // Level 1 from the menu; `intro` lets the cut-scene play, `recommended` skips the car notice.
  void Gameplay(bool intro, bool recommended) {
    StartToMenu();
    // The preferences go in after the menu is up and before the load, so the gameplay scene starts
    // with them in place.
    cs::PlayerPrefs::SetInt("Mode", 1);
    cs::PlayerPrefs::SetInt("CarRecommended", recommended ? 1 : 0);
    cs::PlayerPrefs::SetInt("VideoPlayCounter", intro ? 0 : 1);
    engine->LoadScene(kGamePlayScene);
    ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
    engine->Step();
  }
  void Racing() {
    // With neither cut-scene nor car notice in the way the race starts without a press. The wait
    // tests the instance for null first, as the manager may not exist yet.
    Gameplay(false, true);
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
  }
  void SignedIn(const std::string& button) {
    // The first press brings up the sign-in, as the "leaderboard sign-in" entry shows; the second,
    // 1.6 seconds later, is expected to open the screen itself.
    StartToMenu();
    Click(kMenu + "MainMenuPanel/" + button);
    engine->RunFor(1.6);
    Click(kMenu + "MainMenuPanel/" + button);
  }

  // The buttons of the dialog a player can press now, by path.
  std::vector<std::string> Buttons(const std::string& root) {
    std::vector<cs::Button*> buttons;
    // Greyed-out buttons are dropped because a press on them would be refused and count as a
    // failure.
    Find(root)->GetComponentsInChildren(buttons);
    std::vector<std::string> paths;
    for (cs::Button* b : buttons)
      if (b->IsInteractable()) paths.push_back(b->gameObject().Path());
    return paths;
  }
};

TEST_F(DialogsTest, EveryDialogOfEveryScenePutsEachOfItsButtonsWithinReach) {
  auto ad = [this](void (AdsManager::*show)()) {
    // Without a manager nothing is shown, and the root check in Open then reports the dialog as
    // not opened.
    if (auto* manager = AdsManager::Instance) (manager->*show)();
    engine->Step();
  };
  const std::vector<Dialog> dialogs = {
      {"privacy notice", [this] { StartToMenu(false); }, kMenu + "PolicyNotice"},
      {"settings",
       [this] {
         Menu();
         Click(kMenu + "MainMenuPanel/SettingsButton");
       },
       kMenu + "SettingsPanel"},
      {"controls",
       [this] {
         Menu();
         Click(kMenu + "MainMenuPanel/SettingsButton");
         Click(kMenu + "SettingsPanel/Card/ControlsButton");
       },
       kMenu + "ControlsPanel"},
      {"exit",
       [this] {
         Menu();
         Click(kMenu + "MainMenuPanel/ExitButton");
       },
       kMenu + "ExitPanel"},
      {"leaderboard sign-in",
       [this] {
         Menu();
         Click(kMenu + "MainMenuPanel/LeaderboardButton");
       },
       "SignInOverlay"},
      {"leaderboard", [this] { SignedIn("LeaderboardButton"); }, "LeaderboardScreen"},
      {"achievements", [this] { SignedIn("AchievementsButton"); }, "AchievementsScreen"},
      {"age question, menu",
       [this, ad] {
         Menu();
         ad(&AdsManager::AskConsent);
       },
       kMenu + "AgePopUp"},
      {"address permission, menu",
       [this, ad] {
         Menu();
         ad(&AdsManager::ShowIPPermissionPopUp);
       },
       kMenu + "IPPermission"},
      {"rating, menu",
       [this, ad] {
         Menu();
         ad(&AdsManager::ShowRateUsPopUp);
       },
       kMenu + "RateUsPopUp"},
      {"mission quit",
       [this] {
         MissionMode();
         Click(kMission + "TopBar/ExitButton");
       },
       kMission + "QuitDialog"},
      {"mission free coins",
       [this] {
         MissionMode();
         Click(kMission + "TopBar/FreeCoinsButton");
       },
       kMenu + "MissionMode/FreeCoinsPopup"},
      {"mission pager",
       [this] {
         MissionMode();
         Click(kMission + "TopBar/MoreGamesButton");
       },
       kMission + "MoreGamePager"},
      {"mission settings",
       [this] {
         MissionMode();
         Click(kMission + "TopBar/SettingsButton");
       },
       kMenu + "SettingsPanel"},
      {"no coins for the car",
       [this] {
         CarScreen();
         Click(kMenu + "CarSelection/PreviousButton");  // from the car it opens on to the F1, for sale
         Click(kMenu + "CarSelection/CarCard/BuyButton");
       },
       kMenu + "CarSelection/NoCashPopup"},
      {"car not recommended",
       [this] {
         // Written after Open's wipe but before the menu starts, so the menu comes up with this
         // progress recorded.
         cs::PlayerPrefs::SetInt("CurrentLevel", 10);
         StartToMenu();
         Click(kMenu + "MainMenuPanel/PlayButton");
         Click(kMenu + "LevelSelection/Level10/Face");
         Click(kMenu + "LevelSelection/NextButton");
         Click(kMenu + "CarSelection/PlayButton");
       },
       kMenu + "CarSelection/CarRecommendationPopup"},
      {"intro", [this] { Gameplay(true, true); }, "IntroCanvas/Animation_Panel"},
      {"car notice",
       [this] {
         Gameplay(false, false);
         // The result of the wait can be ignored: on a timeout Open's own check of the same path
         // fails.
         engine->RunUntil([this] { return Active(kUi + "carRecommendationPopup"); }, 5.0);
       },
       kUi + "carRecommendationPopup"},
      {"pause",
       [this] {
         Racing();
         Click(kUi + "BtnsPanel/PauseButton");
       },
       kUi + "pausePanel"},
      {"level complete",
       [this] {
         Racing();
         // The ending is started directly instead of being driven to; 3.1 seconds let its panel
         // come up.
         GameManager::instance->StartRoutine(GameManager::instance->LevelComplete());
         engine->RunFor(3.1);
       },
       kUi + "levelClearPanel"},
      {"failure, offer open",
       [this] {
         Racing();
         GameManager::instance->StartRoutine(GameManager::instance->LevelFail());
         engine->RunFor(2.6);
       },
       kUi + "gameOverPanel"},
      {"failure, offer over",
       [this] {
         Racing();
         // Same routine and panel as the entry above, but run for 18 seconds instead of 2.6, so
         // the buttons are collected after the offer has ended.
         GameManager::instance->StartRoutine(GameManager::instance->LevelFail());
         engine->RunFor(18.0);
       },
       kUi + "gameOverPanel"},
      {"rating, gameplay",
       [this, ad] {
         Racing();
         ad(&AdsManager::ShowRateUsPopUp);
       },
       kUi + "RateUsPopUp"},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    Open(d);
    if (HasFatalFailure()) return;
    std::vector<std::string> buttons = Buttons(d.root);
    // With an empty list the loop below would press nothing and pass unnoticed.
    EXPECT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // A press that closed the dialog, opened another over it or began a scene change: open it
      // again for the next button.
      bool leaving = Active(kUi + "loadingPanel") || Active(kMenu + "MenuLoadingScreen");
      // A panel can lie over a dialog whose root is still active. Pressing ControlsButton in the
      // settings, for one, opens ControlsPanel, which would block the next press. The root is
      // excluded so that the controls dialog does not count as covering itself.
      bool covered = false;
      for (const std::string& over : {kMenu + "ControlsPanel", kMenu + "BindingPrompt"})
        covered |= over != d.root && Active(over);
      // The first button needs no check, since the dialog has only just been opened for it.
      if (i > 0 && (!Active(d.root) || leaving || covered)) {
        Open(d);
        if (HasFatalFailure()) return;
      }
      std::string error;
      EXPECT_TRUE(cs::EventSystem::Click(Find(buttons[i]), &error)) << error;
      // One frame lets the press take effect before the next pass looks at what is still open.
      engine->Step();
    }
    // A dialog that froze game time would otherwise leave the next one's timed waits standing
    // still.
    cs::Time::SetTimeScale(1.0f);
  }
}

}  // namespace
}  // namespace game::test
