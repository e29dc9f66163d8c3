#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BackEnds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/common/MissionRun.h"
#include "game/common/SceneNames.h"
#include "game/menus/PolicyPopUp.h"
#include "game/menus/UIController.h"
#include "tests/support/TempDir.h"

namespace game::test {

// The real game (without ads unless a test asks for them), on a fresh store in its own folder, driven through
// its buttons. A placeholder "GamePlay" scene stands in when the build list has none yet.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    cs::Log::SetQuiet(true);
    PolicyPopUp::PopUpEnablingCounter = 0;
    UIController::SelectedMissionMode = 1;
    UIController::SelectedLevel = 1;
    UIController::LevelStar = 1;
    MissionRun::current.reset();
    cs::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    Install();
  }
  void TearDown() override {
    engine.reset();
    cs::Application::SetUrlOpener(nullptr);
    cs::Log::SetQuiet(false);
  }

  void Install() {
    engine.reset();
    engine = std::make_unique<cs::Engine>();
    GameSetup setup;
    setup.dataDir = data.path();
    setup.contentDir = CURBSIDE_SOURCE_DIR "/content";
    ChooseBackEnds(*engine, setup, ads);
    std::string error;
    ASSERT_TRUE(InstallGame(*engine, setup, error)) << error;
    if (engine->BuildIndexOf(kGamePlayScene) < 0) engine->RegisterScene({kGamePlayScene, nullptr, nullptr});
  }

  // Starts the game and lets the start scene load the menu; the privacy notice is agreed first
  // unless a test wants to see it.
  void StartToMenu(bool policyAgreed = true) {
    if (policyAgreed) cs::PlayerPrefs::SetFloat("PolicyAgreed", 1.0f);
    StartGame(*engine);
    ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kMainMenuScene; }, 5.0)) << Scene();
    engine->Step();  // the menu's Start steps
  }

  std::string Scene() { return engine->ActiveScene().name(); }
  cs::GameObject* Find(const std::string& path) { return engine->FindPath(path); }
  void Click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(cs::EventSystem::Click(Find(path), &error)) << error;
    engine->Step();
  }
  std::string TextOf(const std::string& path) {
    auto* o = Find(path);
    auto* t = o ? o->GetComponent<cs::Text>() : nullptr;
    return t ? t->text : "<no label " + path + ">";
  }
  bool Active(const std::string& path) {
    auto* o = Find(path);
    return o && o->activeInHierarchy();
  }
  cs::RecordingBackend& Audio() {
    return static_cast<cs::RecordingBackend&>(engine->GetSystem<cs::AudioSystem>()->backend());
  }
  int Plays(const std::string& clip) { return static_cast<int>(Audio().Plays(clip).size()); }

  AdBackEnd ads = AdBackEnd::None;  // set before Install
  cs::test::TempDir data{"curbside-game"};
  std::unique_ptr<cs::Engine> engine;
  std::vector<std::string> opened;
};

}  // namespace game::test
