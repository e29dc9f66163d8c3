#include <gtest/gtest.h>

#include "game/crosspromo/MoreGameData.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/PromotionFixture.h"

namespace game::test {
namespace {

// The menus' promotion and services screens drawn on a private X server, for a person to look at
// (artifacts/ beside the test binary); each shot must at least hold a picture's worth of colours.
class RenderedMenus : public PromotionFixture {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
    ads = AdBackEnd::Scripted;
    PromotionFixture::SetUp();
  }
  int Shoot(const std::string& file) { return screen.Shoot(*engine, file); }

  RenderedScreen screen;
};

TEST_F(RenderedMenus, TheMainMenuWithItsShowcaseAndServicesButtons) {
  StartToMenu();
  FillCatalogue({"Harbor Hauler", "Night Valet"});
  engine->RunFor(1.5);  // the first game slides in
  EXPECT_TRUE(Active(kMenu + "MainMenuPanel/MoreGamesShowcase"));
  EXPECT_GT(Shoot("menu-showcase.png"), 200);
}

TEST_F(RenderedMenus, TheFullScreenPromotion) {
  StartToMenu();
  FillCatalogue({"Skyline Sprint"});
  MoreGameData::Instance->ShowMoreGamesInterstitial();
  engine->RunFor(0.5);
  ASSERT_TRUE(Active(kMenu + "MoreGamesInterstitial"));
  EXPECT_GT(Shoot("menu-promotion.png"), 200);
}

TEST_F(RenderedMenus, TheMissionModePager) {
  StartToMenu();
  Run("click " + kMenu + "MainMenuPanel/MissionModeButton\nclick " + kMenu +
      "MissionMode/MissionModePanel/TopBar/MoreGamesButton\nwait 1\n");
  EXPECT_GT(Shoot("menu-pager.png"), 200);
}

TEST_F(RenderedMenus, TheLeaderboardScreen) {
  StartToMenu();
  std::string button = kMenu + "MainMenuPanel/LeaderboardButton";
  Run("click " + button + "\nwait 0.3\n");
  EXPECT_GT(Shoot("menu-sign-in.png"), 50);
  Run("wait 2\n");
  for (int score : {1250, 780, 2310})
    GPGSManager::Instance->LeaderBoardScore(score, GPGSIds::leaderboard_world_ranking);
  Run("frames 2\nclick " + button + "\nframes 1\n");
  ASSERT_TRUE(Active("LeaderboardScreen"));
  EXPECT_GT(Shoot("menu-leaderboard.png"), 50);
}

}  // namespace
}  // namespace game::test
