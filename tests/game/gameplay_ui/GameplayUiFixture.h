#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPrefabs.h"
#include "game/common/MissionRun.h"
#include "game/common/SceneNames.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/scenes/GameplayInterface.h"
#include "game/session/GameManager.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/TempDir.h"

namespace game::test {

// The gameplay scene's interface with a bare session (no level, no car) on a fresh store, the
// scripted ad network and recorded analytics. Scenes "MainMenu" and "GamePlay" are registered so
// the scene buttons can be followed.
class GameplayUiFixture : public ::testing::Test {
 protected:
  static constexpr const char* kCanvas = "GameplayCanvas";

  GameplayUiFixture() {
    cs::Log::SetQuiet(true);
    MissionRun::current.reset();
    cs::Canvas::SetScreenSize(1280, 720);
    engine.RegisterScene({kStartScene, [] {}, {}});
    engine.RegisterScene({kMainMenuScene, [] {}, {}});
    engine.RegisterScene({kGamePlayScene,
                          [] {
                            auto* camera = cs::GameObject::Create("Camera")->AddComponent<cs::ChaseCamera>();
                            UIManager* ui = BuildGameplayInterface();
                            auto* gm = cs::GameObject::Create("GameManager")->AddComponent<GameManager>();
                            ui->ListenTo(*gm);
                            gm->cam = camera;
                          },
                          {}});
  }
  ~GameplayUiFixture() override { AdsManager::Instance = nullptr; }

  // Loads the gameplay scene and runs the frame in which its components start; returns the game
  // time of that frame, where the start countdown begins.
  double OpenGameplay() {
    engine.LoadScene(kGamePlayScene);
    engine.Step(kStep);
    engine.Step(kStep);
    return engine.clock().time;
  }
  // The persistent ad manager with every start-up request filled.
  AdsManager* StartAds() {
    auto* ads = BuildAdsManager(TestSettings());
    engine.Step(kStep);
    engine.RunFor(2.5);
    network.FillPending("all");
    return ads;
  }
  // Opens the scene with the car recommended and runs the countdown out.
  void StartRace() {
    cs::PlayerPrefs::SetInt("CarRecommended", 1);
    OpenGameplay();
    RunGame(4.7);
  }
  // The failure sequence as the session runs it: panel up, offer open, game frozen and silent.
  void Fail() {
    Object("BtnsPanel")->SetActive(false);
    Object("gameOverPanel")->SetActive(true);
    ui().ActivateRewardedVideoMechanism();
    cs::Time::SetTimeScale(0.0f);
  }

  // Steps in small frames until `seconds` of game time have passed (or `limit` real seconds).
  void RunGame(double seconds, double limit = 30.0) {
    double end = engine.clock().time + seconds - 1e-9;
    double realEnd = engine.clock().unscaledTime + limit;
    while (engine.clock().time < end && engine.clock().unscaledTime < realEnd) engine.Step(kStep);
  }
  void RunReal(double seconds) {
    double end = engine.clock().unscaledTime + seconds - 1e-9;
    while (engine.clock().unscaledTime < end) engine.Step(kStep);
  }
  // Steps until the predicate holds; returns the game time then, or -1 after `limit` real seconds.
  double GameTimeWhen(const std::function<bool()>& holds, double limit = 20.0) {
    double realEnd = engine.clock().unscaledTime + limit;
    while (!holds()) {
      if (engine.clock().unscaledTime >= realEnd) return -1.0;
      engine.Step(kStep);
    }
    return engine.clock().time;
  }
  void Tap(cs::Key key) {
    input.SetKey(key, true);
    engine.Step(kStep);
    input.SetKey(key, false);
    engine.Step(kStep);
  }

  UIManager& ui() { return *engine.FindObjectOfType<UIManager>(); }
  GameManager& gm() { return *GameManager::instance; }
  cs::GameObject* Object(const std::string& path) {
    return engine.FindPath(std::string(kCanvas) + "/" + path);
  }
  bool Shown(const std::string& path) {
    cs::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  std::string Label(const std::string& path) {
    cs::GameObject* o = Object(path);
    auto* text = o ? o->GetComponent<cs::Text>() : nullptr;
    return text ? text->text : "<no label " + path + ">";
  }
  bool Interactable(const std::string& path) {
    cs::GameObject* o = Object(path);
    auto* button = o ? o->GetComponent<cs::Button>() : nullptr;
    return button && button->interactable();
  }
  bool Click(const std::string& path) { return cs::EventSystem::Click(Object(path)); }

  static constexpr double kStep = 0.005;

  cs::test::TempDir dir{"curbside-gameplay-ui"};
  cs::Engine engine;
  cs::PrefsStore& store = engine.AddSystem<cs::PrefsStore>(dir.path() / "prefs.json");
  cs::EventSystem& events = engine.AddSystem<cs::EventSystem>();
  cs::InputSystem& input = engine.AddSystem<cs::InputSystem>();
  cs::ads::ScriptedAdNetwork& network = engine.AddSystem<cs::ads::ScriptedAdNetwork>();
  RecordingAnalytics& analytics = engine.AddSystem<RecordingAnalytics>();
};

}  // namespace game::test
