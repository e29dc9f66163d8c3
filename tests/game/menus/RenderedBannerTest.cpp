// The menu's screens under the top banner, drawn at the window shapes players use; the pictures go
// to artifacts/ as banner-<screen>-<width>x<height>.png.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/bot/AutoPilot.h"
#include "sdk/ads/AdNetwork.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kMenu = "MainMenuCanvas/";

struct WindowSize {
  int width, height;
};

class RenderedUnderBanner : public GameFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(GetParam().width, GetParam().height);
    ASSERT_TRUE(error.empty()) << error;
    GameFixture::SetUp();
    ads = AdBackEnd::Desktop;  // it draws its banners
    Install();
  }
  int Shoot(const std::string& name) {
    return screen.Shoot(*engine, "banner-" + name + "-" + std::to_string(GetParam().width) + "x" +
                                     std::to_string(GetParam().height) + ".png");
  }
  RenderedScreen screen;
};

TEST_P(RenderedUnderBanner, TheMenuSettingsControlsAndMissionGrid) {
  StartToMenu();
  engine->RunFor(3.5);  // every ad has filled and the menu has shown its banner
  ASSERT_EQ(cs::ads::AdNetwork::Current()->BannerScreenRects().size(), 1u);
  EXPECT_GT(Shoot("main-menu"), 200);
  Click(kMenu + "MainMenuPanel/SettingsButton");
  engine->RunFor(3.2);  // the settings placement's interstitial
  if (Active("TestAds/Interstitial")) Click("TestAds/Interstitial/Close");
  EXPECT_GT(Shoot("settings"), 50);
  Click(kMenu + "SettingsPanel/Card/ControlsButton");
  EXPECT_GT(Shoot("controls"), 50);
  Click(kMenu + "ControlsPanel/Card/BackButton");
  Click(kMenu + "SettingsPanel/Card/BackButton");
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  Click(kMenu + "MissionMode/MissionModePanel/LevelGrid/Tile1");
  for (int i = 0; i < 20; ++i) engine->Step(0.1);
  EXPECT_GT(Shoot("mission-grid"), 200);
}

// The first boss section of an F1 run from the menu, the bot driving: the boss banner, the
// checkpoint line and the motivation line, stacked under the clock and clear of the banner.
TEST_P(RenderedUnderBanner, TheFirstBossSectionOfAnF1Run) {
  cs::Random::Seed(4);
  cs::PlayerPrefs::SetString("F1Bought", "true");
  StartToMenu();
  engine->RunFor(3.5);
  Click(kMenu + "F1ModeButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
  SetAutoplay(true);
  const std::string hud = "GameplayCanvas/HUD/";
  // Closed as a player would: the full-screen ad the loading placement put up.
  ASSERT_TRUE(engine->RunUntil(
      [&] {
        if (Active("TestAds/Interstitial")) cs::EventSystem::Click(Find("TestAds/Interstitial/Close"));
        return Active(hud + "bossModeObject") && Active(hud + "checkPointTextParent") &&
               Active(hud + "motivationParent");
      },
      300.0));
  SetAutoplay(false);
  EXPECT_GT(Shoot("endless-boss"), 200);
}

// A level's start from the level list, with what each grade needs under the countdown.
TEST_P(RenderedUnderBanner, ALevelStartWithWhatEachGradeNeeds) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  Click(kMenu + "LevelSelection/NextButton");
  Click(kMenu + "CarSelection/PlayButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 10.0));
  Click("IntroCanvas/Animation_Panel/SkipBtn");
  ASSERT_TRUE(engine->RunUntil([this] { return Active("GameplayCanvas/HUD/GradeGoals"); }, 5.0));
  engine->RunFor(1.2);
  EXPECT_GT(Shoot("level-start"), 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedUnderBanner,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1080}, WindowSize{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
