#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/GameManager.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kUi = "GameplayCanvas/";

struct WindowSize {
  int width, height;
};

// The screens a player reads at the moments that matter, drawn at a small, the usual and a wide
// window; the pictures go to artifacts/ as look-<screen>-<width>x<height>.png.
class RenderedLook : public GameFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(GetParam().width, GetParam().height);
    ASSERT_TRUE(error.empty()) << error;
    GameFixture::SetUp();
  }
  int Shoot(const std::string& name) {
    return screen.Shoot(*engine, "look-" + name + "-" + std::to_string(GetParam().width) + "x" +
                                     std::to_string(GetParam().height) + ".png");
  }
  // Level 1 (or an endless run) from the menu, past the intro and the countdown.
  void Race(bool endless) {
    if (endless) cs::PlayerPrefs::SetString("F1Bought", "true");
    StartToMenu();
    if (endless) {
      Click(kMenu + "F1ModeButton");
    } else {
      Click(kMenu + "MainMenuPanel/PlayButton");
      Click(kMenu + "LevelSelection/NextButton");
      Click(kMenu + "CarSelection/PlayButton");
    }
    if (!endless) {  // the taxi fare's cut-scene; an endless run has none
      ASSERT_TRUE(engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 10.0));
      Click("IntroCanvas/Animation_Panel/SkipBtn");
    }
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
  }

  // Once a picture is taken every frame is drawn, so long waits go in large frames.
  void RunInLargeFrames(double seconds) {
    for (double t = 0.0; t < seconds; t += 0.1) engine->Step(0.1);
  }

  RenderedScreen screen;
};

TEST_P(RenderedLook, TheMenuSettingsAndMissionMode) {
  StartToMenu();
  engine->RunFor(20.0);  // a third of the camera's turn round the town
  EXPECT_GT(Shoot("main-menu"), 200);
  Click(kMenu + "MainMenuPanel/SettingsButton");
  EXPECT_GT(Shoot("settings"), 50);
  // The controls screen: a card of blue key cells and purple pad cells, each with its caption.
  Click(kMenu + "SettingsPanel/Card/ControlsButton");
  EXPECT_GT(Shoot("controls"), 50);
  const std::string file =
      "look-controls-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
  int cells = RenderedScreen::CountPixels(file, 148, 84, 230);  // the pad cells' purple
  EXPECT_GT(cells, GetParam().width * GetParam().height / 400) << "the pad cells are drawn";
  Click(kMenu + "ControlsPanel/Card/accelerate/Key1");
  EXPECT_GT(Shoot("controls-waiting"), 50);
  Click(kMenu + "BindingPrompt");
  Click(kMenu + "ControlsPanel/Card/BackButton");
  Click(kMenu + "SettingsPanel/Card/BackButton");
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  Click(kMenu + "MissionMode/MissionModePanel/LevelGrid/Tile1");
  RunInLargeFrames(2.0);
  EXPECT_GT(Shoot("mission-mode"), 200);
}

TEST_P(RenderedLook, TheHudMessagesAndTheLevelPanels) {
  Race(false);
  UIManager& ui = *engine->FindObjectOfType<UIManager>();
  ui.StartRoutine(ui.ShowBossModeText());
  ui.StartRoutine(ui.DisplayText("CheckPoint Reached !! 17 seconds added!!"));
  ui.StartRoutine(ui.ShowRandomMotivationMessage());
  engine->Step();
  EXPECT_GT(Shoot("hud-messages"), 200);
  GameManager::instance->StartRoutine(GameManager::instance->LevelComplete());
  RunInLargeFrames(6.0);
  EXPECT_GT(Shoot("level-clear"), 100);
}

TEST_P(RenderedLook, TheFailurePanels) {
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "endless" : "level");
    Install();
    Race(endless);
    GameManager::instance->StartRoutine(
        GameManager::instance->LevelFail(endless ? FailReason::OutOfFuel : FailReason::HurdleHit));
    engine->RunFor(3.0);
    EXPECT_GT(Shoot(endless ? "run-over" : "level-failed"), 100);
    RunInLargeFrames(15.0);
    EXPECT_GT(Shoot(endless ? "run-over-offer-gone" : "level-failed-offer-gone"), 100);
    cs::Time::SetTimeScale(1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedLook,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 600},
                                           WindowSize{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
