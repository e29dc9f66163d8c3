/*
 * Draws the test ads and the dialogs over the running menu and saves a picture of each. SetUp
 * opens the screen, selects the desktop ad network and runs to the menu; the tests then drive the
 * game with short scripts, check which objects are active and take a shot. The number returned by
 * Shoot is held against a minimum, while the look itself is left to a person.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/PromotionFixture.h"

namespace game::test {
namespace {

// The desktop network's test ads and the privacy and rating dialogs over the menu, drawn on a
// private X server for a person to look at (artifacts/ beside the test binary).
class RenderedAds : public PromotionFixture {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test touches a screen that
    // was not opened.
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
    // The back end is chosen before the base SetUp runs, so the choice is already in place when
    // the fixture sets up the game.
    ads = AdBackEnd::Desktop;
    PromotionFixture::SetUp();
    StartToMenu();
    engine->RunFor(3.5);  // every ad has filled and the menu has shown its banner
  }
  int Shoot(const std::string& file) { return screen.Shoot(*engine, file); }
  cs::ads::DesktopAdNetwork& Network() { return *engine->GetSystem<cs::ads::DesktopAdNetwork>(); }

  RenderedScreen screen;
};

TEST_F(RenderedAds, TheMenuBannerAlongTheTopEdge) {
  ASSERT_EQ(Network().BannersOnScreen().size(), 1u);
  EXPECT_TRUE(Active("TestAds/Banner menubannerView"));
  EXPECT_GT(Shoot("ads-menu-banner.png"), 200);
}

TEST_F(RenderedAds, TheWaitingOverlayThenTheInterstitial) {
  Run("click " + kMenu + "MainMenuPanel/SettingsButton\nframes 1\n");
  ASSERT_TRUE(Active(kMenu + "AdLoader"));
  EXPECT_GT(Shoot("ads-waiting-overlay.png"), 50);
  // The overlay comes first and the interstitial follows it, hence a shot before and after this
  // wait.
  Run("wait 3.1\n");
  ASSERT_TRUE(Active("TestAds/Interstitial"));
  EXPECT_GT(Shoot("ads-interstitial.png"), 20);
  Run("click TestAds/Interstitial/Close\nframes 1\n");
  EXPECT_FALSE(Active("TestAds/Interstitial"));
}

TEST_F(RenderedAds, TheRewardedVideoCountingDown) {
  Run("click " + kMenu + "MainMenuPanel/FreeCoinsButton\nwait 1.5\n");
  ASSERT_TRUE(Active("TestAds/RewardedVideo"));
  EXPECT_EQ(Network().VideoSecondsLeft(), 4);
  EXPECT_GT(Shoot("ads-rewarded-video.png"), 20);
}

TEST_F(RenderedAds, EachPrivacyAndRatingDialog) {
  AdsManager* manager = AdsManager::Instance;
  ASSERT_NE(manager, nullptr);
  struct Shot {
    // Serves both as the dialog's object name under the menu and as part of the picture's file
    // name.
    const char* name;
    void (*open)(AdsManager&);
  } shots[] = {
      {"AgePopUp", [](AdsManager& m) { m.AskConsent(); }},
      {"Consent",
       [](AdsManager& m) {
         // Both the refusal label and the body are filled in, because an empty one would hide the
         // No button that the loop clicks.
         m.ShowPopUp("Consent", "Personalised ads?", "Allow", "Refuse",
                     "Ads may be chosen from how you play. You can change this later in the settings.",
                     nullptr);
       }},
      {"IPPermission", [](AdsManager& m) { m.ShowIPPermissionPopUp(); }},
      {"RateUsPopUp", [](AdsManager& m) { m.ShowRateUsPopUp(); }},
  };
  for (const Shot& shot : shots) {
    shot.open(*manager);
    Run("frames 1\n");
    std::string dialog = kMenu + shot.name;
    ASSERT_TRUE(Active(dialog)) << shot.name;
    EXPECT_GT(Shoot(std::string("ads-dialog-") + shot.name + ".png"), 50) << shot.name;
    // Answering No closes the dialog before the next one opens, so each picture shows one dialog.
    Run("click " + dialog + "/Panel/No\nframes 1\n");
    EXPECT_FALSE(Active(dialog)) << shot.name;
  }
}

}  // namespace
}  // namespace game::test
