#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/BackEnds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CarController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/bot/AutoPilot.h"
#include "game/common/MissionRun.h"
#include "game/common/SceneNames.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/GameManager.h"
#include "game/vehicle/PlayerController.h"
#include "tests/support/TempDir.h"

namespace game::test {

// The real gameplay scene built from content/ on a fresh store, with the standard systems.
class SessionFixture : public ::testing::Test {
 protected:
  explicit SessionFixture(AdBackEnd ads = AdBackEnd::None) {
    cs::Log::SetQuiet(true);
    MissionRun::current.reset();
    cs::Canvas::SetScreenSize(1280, 720);
    GameSetup setup;
    setup.dataDir = dir.path();
    setup.contentDir = std::string(CURBSIDE_SOURCE_DIR) + "/content";
    ChooseBackEnds(engine, setup, ads);
    std::string error;
    EXPECT_TRUE(InstallGame(engine, setup, error)) << error;
    // The intro has played this menu visit already, as after a restart: play starts at once.
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);
  }
  ~SessionFixture() override { SetAutoplay(false); }

  // Opens the gameplay scene on a level, with the recommended car (no recommendation notice).
  GameManager& Open(int level, int car = 1) {
    cs::PlayerPrefs::SetInt("Mode", 1);
    cs::PlayerPrefs::SetInt("SelectedLevel", level);
    cs::PlayerPrefs::SetInt("CurrentLevel", level);
    cs::PlayerPrefs::SetInt("SelectedVehicle_", car);
    cs::PlayerPrefs::SetInt("CarRecommended", 1);
    engine.LoadScene(kGamePlayScene);
    engine.Step();
    engine.Step();
    return *GameManager::instance;
  }
  // Runs until the race clock is released by the start countdown.
  void RunToStart() {
    ASSERT_TRUE(
        engine.RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
  }

  // The accelerator held, as the session reads it from the input system.
  void HoldThrottle(bool held = true) {
    auto* input = engine.GetSystem<cs::InputSystem>();
    held ? input->Press(cs::DrivingInput::Accelerate) : input->Release(cs::DrivingInput::Accelerate);
  }

  GameManager& gm() { return *GameManager::instance; }
  UIManager& ui() { return *engine.FindObjectOfType<UIManager>(); }
  cs::GameObject& car() { return gm().playerController->gameObject(); }
  cs::CarController& controller() { return *car().GetComponent<cs::CarController>(); }

  cs::test::TempDir dir{"curbside-session"};
  cs::Engine engine;
};

}  // namespace game::test
