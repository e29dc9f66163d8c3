/*
 * Checks the full-screen promotion and the sliding showcase, both built by prefab functions and
 * fed from a hand-filled catalogue. The full-screen one takes a game into myData once the
 * catalogue entry is ready, and its buttons then open the store or close the overlay. The showcase
 * makes an item for each game that has an icon and slides them in one at a time. Both work over
 * frames, so the tests run the engine between a change and the check of its result.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
#include "game/crosspromo/MoreGamesList.h"
#include "game/crosspromo/MoreGames_Loading.h"
#include "game/crosspromo/MoreGames_MainMenu.h"
#include "tests/game/crosspromo/CrossPromoFixture.h"

using namespace cs;
using namespace game;

namespace {

class PromotionScreensTest : public game::test::CrossPromoFixture {};

TEST_F(PromotionScreensTest, FullScreenPromotionFillsOnceTheCatalogueIsReady) {
  auto* catalogue = HandFilledCatalogue({"Harbor Hauler"}, false);
  GameObject* overlay = engine.Instantiate(BuildMoreGamesInterstitial, canvas);
  auto* screen = overlay->GetComponent<MoreGames_Loading>();
  engine.RunFor(1.0);
  EXPECT_FALSE(screen->myData);  // waits for the icon
  EXPECT_EQ(screen->title->text, "More games");

  // The icon is what the screen was waiting for. The rating is set before another frame runs, so
  // it is in place when the screen fills itself.
  catalogue->Icons[0] = Sprite::Solid(8, 8, {255, 0, 0, 255});
  catalogue->RattingNum[0] = "4.5";
  engine.RunFor(0.1);
  ASSERT_TRUE(screen->myData);
  EXPECT_EQ(screen->title->text, "Harbor Hauler");
  EXPECT_EQ(screen->account->text, "Curbside Team");
  EXPECT_EQ(screen->icon->sprite->pixels, catalogue->Icons[0]->pixels);
  EXPECT_EQ(screen->splash->sprite->width, 16);
  // A rating of 4.5 out of 5 stars is a fill of 0.9.
  EXPECT_FLOAT_EQ(screen->stars->fillAmount(), 0.9f);

  std::string error;
  ASSERT_TRUE(EventSystem::Click(&screen->download->gameObject(), &error)) << error;
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/0"});
}

TEST_F(PromotionScreensTest, ShownTwiceItHasOneDownloadListenerAndTwoExitListeners) {
  HandFilledCatalogue({"Harbor Hauler"});
  GameObject* overlay = engine.Instantiate(BuildMoreGamesInterstitial, canvas);
  auto* screen = overlay->GetComponent<MoreGames_Loading>();
  engine.Step();
  // Hiding and showing again must not add a second download listener, or one tap would be handled
  // twice.
  overlay->SetActive(false);
  overlay->SetActive(true);
  EXPECT_EQ(screen->download->onClick.ListenerCount(), 1);
  EXPECT_EQ(screen->ExitButton->onClick.ListenerCount(), 2);
}

TEST_F(PromotionScreensTest, DownloadWithoutAGameOpensTheFallbackAndStoreLinksMustBeWebAddresses) {
  GameObject* overlay = engine.Instantiate(BuildMoreGamesInterstitial, canvas);  // no catalogue at all
  auto* screen = overlay->GetComponent<MoreGames_Loading>();
  screen->fallbackUrl = "https://promo.test/";
  engine.Step();
  // With no catalogue nothing has filled myData, so the button turns to fallbackUrl.
  screen->OnDownloadButtonClick();
  EXPECT_EQ(opened, std::vector<std::string>{"https://promo.test/"});

  // Once myData is filled, its link is used in place of the fallback. A file address is refused
  // and logged, and the count stays at the one address opened before, so a refused link does not
  // lead to fallbackUrl either.
  screen->myData = MoreGames_Loading::Data{};
  screen->myData->downnloadLink = "file:///etc/passwd";  // as a hostile list could send it
  LogCapture log;
  screen->OnDownloadButtonClick();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(PromotionScreensTest, ExitHidesTheOverlayOnTheAdCanvas) {
  auto* catalogue = HandFilledCatalogue({"Harbor Hauler"});
  // Both positions get the same builder, so the result does not depend on which of them the
  // promotion uses.
  catalogue->InterstitialTop = catalogue->InterstitialBottom = BuildMoreGamesInterstitial;
  auto* adsObject = GameObject::Create("Ads");
  // The object is inactive before the component is added and Instance is set by hand, so the test
  // does not lean on the manager's own start-up.
  adsObject->SetActive(false);
  AdsManager::Instance = adsObject->AddComponent<AdsManager>();
  AdsManager::Instance->SetCanvas(canvas);
  ShowLoadingPromotion();
  ASSERT_TRUE(catalogue->tempInterstitial);
  engine.Step();
  auto* screen = catalogue->tempInterstitial->GetComponent<MoreGames_Loading>();
  std::string error;
  ASSERT_TRUE(EventSystem::Click(&screen->ExitButton->gameObject(), &error)) << error;
  engine.Step();
  EXPECT_FALSE(catalogue->tempInterstitial);
  EXPECT_FALSE(catalogue->IsIntertitial);
  // Instance is static and would otherwise still point at this test's manager in later tests.
  AdsManager::Instance = nullptr;
}

TEST_F(PromotionScreensTest, ShowcaseSlidesARandomGameInEveryTenSeconds) {
  auto* catalogue = HandFilledCatalogue({"Harbor Hauler", "Night Valet", "Ferry Frenzy"});
  catalogue->Icons[1] = nullptr;  // still on its way: left out of the showcase
  GameObject* showcase = engine.Instantiate(BuildMoreGamesShowcase, canvas);
  auto* menu = showcase->GetComponent<MoreGames_MainMenu>();
  engine.Step();
  engine.Step();
  // Three games less the one without an icon leave two items, in catalogue order.
  ASSERT_EQ(menu->gamesList.size(), 2u);
  EXPECT_EQ(menu->gamesList[0]->gameObject().name(), "Harbor Hauler");
  EXPECT_EQ(menu->gamesList[1]->gameObject().name(), "Ferry Frenzy");
  auto shown = [&] {
    int active = 0;
    for (auto& item : menu->gamesList) active += item->gameObject().activeSelf();
    return active;
  };
  ASSERT_TRUE(menu->currentGame);
  EXPECT_EQ(shown(), 1);
  auto* rt = menu->currentGame->GetComponent<RectTransform>();
  EXPECT_LT(rt->anchoredPosition.x, -300.0f);  // slides in from the left
  // Tracks the largest x reached, because an end position of 0 alone would not tell an overshoot
  // from a plain stop.
  float furthest = -500.0f;
  for (int i = 0; i < 40; ++i) {
    engine.Step();
    furthest = std::max(furthest, rt->anchoredPosition.x);
  }
  EXPECT_GT(furthest, 0.0f);  // overshoots, then settles
  EXPECT_NEAR(rt->anchoredPosition.x, 0.0f, 0.01f);

  std::string error;
  ASSERT_TRUE(EventSystem::Click(&menu->currentGame->gameObject(), &error)) << error;
  ASSERT_EQ(opened.size(), 1u);
  // The game is picked at random, so the address is compared with the current item's own path.
  EXPECT_EQ(opened[0], menu->currentGame->myData->path);

  // The next slide starts 10 s after this one did, 0.7 s ago.
  double before = engine.clock().time;
  // currentGame is read anew at each check, because the next slide may bring in the other item.
  // Ten seconds less the 0.7 already gone leave 9.3, within the limit of 11.
  ASSERT_TRUE(engine.RunUntil(
      [&] { return menu->currentGame->GetComponent<RectTransform>()->anchoredPosition.x < -100.0f; }, 11.0));
  EXPECT_NEAR(engine.clock().time - before, 9.3, 0.05);
  EXPECT_EQ(shown(), 1);
}

TEST_F(PromotionScreensTest, OneItemSlidesInAgainAndNoneOnlyLogs) {
  HandFilledCatalogue({"Harbor Hauler"});
  GameObject* showcase = engine.Instantiate(BuildMoreGamesShowcase, canvas);
  auto* menu = showcase->GetComponent<MoreGames_MainMenu>();
  engine.RunFor(9.0);
  auto* rt = menu->currentGame->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition.x, 0.0f, 0.01f);
  // At 9 s the item rests at 0. Another 1.1 s passes the ten-second mark by about 0.1 s, early
  // enough to catch the same item still far to the left.
  engine.RunFor(1.1);
  EXPECT_LT(rt->anchoredPosition.x, -100.0f);
  EXPECT_TRUE(menu->currentGame->gameObject().activeSelf());

  LogCapture log;
  // An emptied list gives ShowItems nothing to pick. Comparing all captured lines shows that the
  // message is logged once and nothing else is.
  menu->gamesList.clear();
  menu->ShowItems();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Games Not Available"});
}

}  // namespace
