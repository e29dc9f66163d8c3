#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "game/replay/ReplayStore.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kCars = kMenu + "CarSelection/";

// The splash, the menus and the intro drawn on a private X server the way a player reaches them,
// by pressing their buttons; the pictures go to artifacts/ beside the test binary for a person to
// look at, and each must hold at least a picture's worth of colours.
class RenderedScreens : public GameFixture {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
    GameFixture::SetUp();
  }
  int Shoot(const std::string& file) { return screen.Shoot(*engine, file); }

  RenderedScreen screen;
};

TEST_F(RenderedScreens, TheSplashThenTheMenuUnderThePrivacyNoticeThenTheMainMenu) {
  StartGame(*engine);
  engine->Step();
  ASSERT_EQ(Scene(), kStartScene);
  EXPECT_GT(Shoot("flow-splash.png"), 20);
  StartToMenu(false);
  ASSERT_TRUE(Active(kMenu + "PolicyNotice"));
  EXPECT_GT(Shoot("flow-privacy.png"), 200);
  Click(kMenu + "PolicyNotice/Card/AgreeButton");
  EXPECT_GT(Shoot("flow-main-menu.png"), 200);
}

TEST_F(RenderedScreens, TheLevelListTheCarShopAndARefusedPurchase) {
  // After three clears, replaying the third: each cleared tile with its best grade and time left.
  cs::PlayerPrefs::SetInt("CurrentLevel", 4);
  cs::PlayerPrefs::SetInt("SelectedLevel", 3);
  cs::PlayerPrefs::SetInt("TotalCash", 3000);
  const float left[] = {64.0f, 38.0f, 12.0f};
  for (int level = 1; level <= 3; ++level) {
    Replay best;
    best.level = level;
    best.contentHash = GameContent::Current()->contentHash;
    best.timeLeft = left[level - 1];
    best.steps.assign(10, cs::DrivingAxes{});
    ASSERT_TRUE(ReplayStore::SaveIfBest(best));
  }
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  EXPECT_GT(Shoot("flow-level-list.png"), 200);
  Click(kMenu + "LevelSelection/NextButton");
  Click(kCars + "NextButton");  // from the starter it opens on
  EXPECT_EQ(TextOf(kCars + "CarCard/CarName"), "Metro Hatch");
  EXPECT_GT(Shoot("flow-car-shop.png"), 200);
  Click(kCars + "NextButton");
  Click(kCars + "CarCard/BuyButton");
  ASSERT_TRUE(Active(kCars + "NoCashPopup"));
  EXPECT_GT(Shoot("flow-car-no-coins.png"), 50);
}

TEST_F(RenderedScreens, TheSettingsAndTheMissionModeScreen) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  Click(kMenu + "SettingsPanel/Card/MusicToggle");
  EXPECT_GT(Shoot("flow-settings.png"), 50);
  Click(kMenu + "SettingsPanel/Card/BackButton");
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  engine->RunFor(2.0);  // the camera glides to the screen's target
  EXPECT_GT(Shoot("flow-mission-mode.png"), 200);
  // the menu's totals and F1 button would show through the screen's top bar and detail panel
  for (const char* shell : {"CashParent", "ScoreDisplay", "F1ModeButton"})
    EXPECT_FALSE(Active(kMenu + shell)) << shell;
  Click(kMenu + "MissionMode/MissionModePanel/BackButton");
  for (const char* shell : {"CashParent", "ScoreDisplay", "F1ModeButton"})
    EXPECT_TRUE(Active(kMenu + shell)) << shell;
}

TEST_F(RenderedScreens, TheIntroOfTheFirstLevelAfterTheMenu) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PlayButton");
  Click(kMenu + "LevelSelection/Level1/Face");
  Click(kMenu + "LevelSelection/NextButton");
  Click(kCars + "PlayButton");
  EXPECT_GT(Shoot("flow-menu-loading.png"), 20);
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
  engine->RunFor(3.0);
  ASSERT_TRUE(Active("IntroCanvas/Animation_Panel/SkipBtn"));
  EXPECT_GT(Shoot("flow-intro-start.png"), 200);
  engine->RunFor(11.0);  // the customer makes the call
  EXPECT_GT(Shoot("flow-intro-customer.png"), 200);
  engine->RunFor(8.0);  // the second taxi, after the swap
  EXPECT_GT(Shoot("flow-intro-taxi.png"), 200);
}

}  // namespace
}  // namespace game::test
