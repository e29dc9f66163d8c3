#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/common/UiRefs.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/GameManager.h"
#include "game/settings/Language.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {

// Every screen of the game reached as a player reaches it, in one language; Visit() is called on each.
class ScreenWalk : public GameFixture {
 protected:
  virtual void Visit(const std::string& screen) = 0;

  void Walk(const std::string& language) {
    cs::PlayerPrefs::SetString(Language::pref, language);
    cs::PlayerPrefs::SetInt("CurrentLevel", 4);
    Install();
    WalkMenus();
    WalkRace();
    WalkFailures();
  }

  // Walks with the scripted ad network and the menu's banner on screen from its first showing,
  // as a player sees them; the other ads stay unloaded, so none covers a screen.
  void WithBanner() { ads = AdBackEnd::Scripted; }

  void ClickNamed(const std::string& name) {
    cs::GameObject* o = engine->Find(name);
    ASSERT_NE(o, nullptr) << name;
    std::string error;
    ASSERT_TRUE(cs::EventSystem::Click(o, &error)) << name << ": " << error;
    engine->Step();
  }

 private:
  const std::string kMenu = "MainMenuCanvas/";
  const std::string kCars = kMenu + "CarSelection/";

  // The menu, with the banner that it asks for 2 s after it opens when the walk has one.
  void OpenMenu(bool policyAgreed = true) {
    StartToMenu(policyAgreed);
    auto* network = dynamic_cast<cs::ads::ScriptedAdNetwork*>(cs::ads::AdNetwork::Current());
    if (!network) return;
    ASSERT_TRUE(engine->RunUntil(
        [network] {
          network->FillPending("menubannerView");
          return !network->BannersOnScreen().empty();
        },
        5.0));
  }

  void WalkMenus() {
    StartGame(*engine);
    engine->Step();
    Visit("splash");
    OpenMenu(false);
    Visit("privacy");
    Click(kMenu + "PolicyNotice/Card/AgreeButton");
    Visit("main-menu");
    Click(kMenu + "MainMenuPanel/ExitButton");
    Visit("exit");
    ClickNamed("NoButton");
    Click(kMenu + "MainMenuPanel/SettingsButton");
    Visit("settings");
    Click(kMenu + "SettingsPanel/Card/ControlsButton");
    Visit("controls");
    Click(kMenu + "ControlsPanel/Card/accelerate/Key1");
    Visit("controls-prompt");
    Click(kMenu + "BindingPrompt");
    Click(kMenu + "ControlsPanel/Card/BackButton");
    Click(kMenu + "SettingsPanel/Card/BackButton");
    Click(kMenu + "MainMenuPanel/PlayButton");
    Visit("level-list");
    Click(kMenu + "LevelSelection/NextButton");
    Visit("car-shop");
    Click(kCars + "NextButton");
    Click(kCars + "NextButton");
    Click(kCars + "CarCard/BuyButton");
    Visit("car-no-coins");
    ClickNamed("OkButton");
    Click(kCars + "BackButton");
    Click(kMenu + "LevelSelection/BackButton");
    Click(kMenu + "MainMenuPanel/MissionModeButton");
    engine->RunFor(2.0);
    Visit("mission-mode");
    Click(kMenu + "MissionMode/MissionModePanel/LevelGrid/Tile1");
    Visit("mission-detail");
    ClickNamed("BackButton");
    Click(kMenu + "MissionMode/MissionModePanel/TopBar/MoreGamesButton");
    engine->Step();  // the pager lays its pages out when it starts
    Visit("pager");
    Click(kMenu + "MissionMode/MissionModePanel/MoreGamePager/Close");
  }

  // Level 1 from the menu: the loading screen, the intro, the race with its messages (for keys and
  // for touch), the pause, the warning about the car, the cleared level.
  void WalkRace() {
    Install();
    OpenMenu();
    Click(kMenu + "MainMenuPanel/PlayButton");
    Click(kMenu + "LevelSelection/Level1/Face");
    Click(kMenu + "LevelSelection/NextButton");
    Click(kCars + "PlayButton");
    Visit("loading");
    ASSERT_TRUE(engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 10.0));
    engine->RunFor(3.0);
    Visit("intro");
    Click("IntroCanvas/Animation_Panel/SkipBtn");
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
    // The countdown over, driving.
    ASSERT_TRUE(engine->RunUntil([this] { return Active("GameplayCanvas/BtnsPanel/PauseButton"); }, 10.0));
    UIManager& ui = *engine->FindObjectOfType<UIManager>();
    ui.StartRoutine(ui.ShowBossModeText());
    ui.StartRoutine(ui.DisplayText("CheckPoint Reached !! 17 seconds added!!"));
    ui.StartRoutine(ui.ShowRandomMotivationMessage());
    engine->Step();
    Visit("race");
    // The same race on a touch screen: the pedals in place of the key hints.
    engine->GetSystem<cs::InputSystem>()->NoteTouch();
    engine->Step();
    Visit("race-touch");
    ClickNamed("PauseButton");
    Visit("pause");
    ClickNamed("ResumeButton");
    Show(ui.carRecommendationPopup, true);
    Visit("car-warning");
    Show(ui.carRecommendationPopup, false);
    GameManager::instance->StartRoutine(GameManager::instance->LevelComplete());
    engine->RunFor(6.0);
    Visit("level-clear");
  }

  void WalkFailures() {
    for (bool endless : {false, true}) {
      Install();
      if (endless) cs::PlayerPrefs::SetString("F1Bought", "true");
      OpenMenu();
      if (endless) {
        Click(kMenu + "F1ModeButton");
      } else {
        Click(kMenu + "MainMenuPanel/PlayButton");
        Click(kMenu + "LevelSelection/NextButton");
        Click(kCars + "PlayButton");
      }
      if (!endless) {  // the taxi fare's cut-scene; an endless run has none
        ASSERT_TRUE(engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 10.0));
        Click("IntroCanvas/Animation_Panel/SkipBtn");
      }
      ASSERT_TRUE(engine->RunUntil(
          [] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
      GameManager::instance->StartRoutine(
          GameManager::instance->LevelFail(endless ? FailReason::OutOfFuel : FailReason::HurdleHit));
      engine->RunFor(3.0);
      Visit(endless ? "run-over" : "level-failed");
      engine->RunFor(15.0);
      Visit(endless ? "run-over-offer-gone" : "level-failed-offer-gone");
      cs::Time::SetTimeScale(1.0f);
    }
  }
};

}  // namespace game::test
