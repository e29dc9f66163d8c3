// A banner along the top edge never covers the game's own information, at any window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/AutoPilot.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdUnit.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "tests/game/menus/GameFixture.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// Covers 16:9 at two sizes, 4:3 at two sizes and an ultra-wide shape, so both the proportions and
// the canvas scale factor vary from one entry to the next.
const glm::ivec2 kWindows[] = {{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}, {1024, 768}};

// The element at `path` in window pixels, lower-left origin, like the banners' rectangles.
cs::Rect OnScreen(cs::Engine& engine, const std::string& path) {
  cs::GameObject* o = engine.FindPath(path);
  // A hidden element would still have a rectangle to measure, so being found is not enough: it
  // must be active along with its parents.
  EXPECT_TRUE(o && o->activeInHierarchy()) << path;
  // ASSERT macros cannot be used in a function that returns a value, so a missing object is
  // recorded as a failure above and gives an empty rectangle here instead of a null dereference.
  if (!o) return {};
  auto* rt = o->GetComponent<cs::RectTransform>();
  cs::Rect r = rt->CanvasRect();
  // CanvasRect() is in canvas units while the banners are reported in window pixels; without this
  // factor the two could not be compared once the canvas is scaled.
  float s = rt->canvas()->scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// For every window size: the elements keep out of the banner and stay on screen, and each pair
// listed as a stack does not overlap after moving.
void ExpectClear(cs::Engine& engine, const std::vector<std::string>& paths) {
  auto* network = cs::ads::AdNetwork::Current();
  ASSERT_TRUE(network);
  for (glm::ivec2 window : kWindows) {
    cs::Canvas::SetScreenSize(window.x, window.y);
    // The frames run after the resize and before any rectangle is read, so the banner and the
    // elements are measured at the same window size.
    engine.Step();
    engine.Step();
    std::vector<cs::Rect> banners = network->BannerScreenRects();
    // Exactly one banner must be up. With none, banners[0] below would be out of range and the
    // clearance check would prove nothing.
    ASSERT_EQ(banners.size(), 1u);
    std::vector<cs::Rect> rects;
    for (const std::string& path : paths) {
      cs::Rect r = OnScreen(engine, path);
      std::string at = path + " at " + std::to_string(window.x) + "x" + std::to_string(window.y);
      EXPECT_FALSE(r.Overlaps(banners[0])) << at;
      // The origin is at the bottom, so a negative y means the element was pushed down past the
      // lower edge while making room.
      EXPECT_GE(r.y, 0.0f) << at << " leaves the screen";
      // Compares the element with those measured before it, so four paths give 0 + 1 + 2 + 3 = 6
      // pairs, and a single path gives none.
      for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_FALSE(r.Overlaps(rects[i])) << at << " runs into " << paths[i];
      rects.push_back(r);
    }
  }
}

class BannerClearanceInPlay : public SessionFixture {
 protected:
  BannerClearanceInPlay() : SessionFixture(AdBackEnd::Scripted) {}
};

TEST_F(BannerClearanceInPlay, TheClockItsStackAndTheLevelClearCardMoveClearOfTheTopBanner) {
  cs::ads::BannerView banner("test-banner", cs::ads::kBannerSize, cs::ads::AdPosition::Top, "menubannerView");
  banner.LoadAd({});
  // The scripted network shows an ad when the test fills the request, so the banner is in place
  // before the level opens. The menu test below fills it with the menu already running.
  cs::ads::AdNetwork::Current()->Fill(banner);
  Open(1);
  RunToStart();
  ExpectClear(engine, {"GameplayCanvas/HUD/RaceClock", "GameplayCanvas/HUD/ProgressBar",
                       "GameplayCanvas/HUD/FuelGauge", "GameplayCanvas/HUD/Speedometer"});
  // Checked in a call of its own: listed together with the clock and gauges, the card would also
  // have to keep clear of them.
  engine.FindPath("GameplayCanvas/levelClearPanel")->SetActive(true);
  ExpectClear(engine, {"GameplayCanvas/levelClearPanel/Card"});
  banner.Hide();
  // ExpectClear leaves the last window size, 1024x768, behind. At 1280x720 the middle is 720 / 2 =
  // 360 pixels.
  cs::Canvas::SetScreenSize(1280, 720);
  engine.Step();
  EXPECT_FLOAT_EQ(OnScreen(engine, "GameplayCanvas/levelClearPanel/Card").center().y, 360.0f)
      << "back in the middle once the banner has gone";
}

class BannerClearanceInMenus : public GameFixture {};

TEST_F(BannerClearanceInMenus, TitlesCardsTheMissionBarAndThePagerHeadingMoveClearOfTheTopBanner) {
  ads = AdBackEnd::Scripted;
  Install();
  StartToMenu();
  cs::ads::BannerView banner("test-banner", cs::ads::kBannerSize, cs::ads::AdPosition::Top, "menubannerView");
  banner.LoadAd({});
  cs::ads::AdNetwork::Current()->Fill(banner);
  ExpectClear(*engine, {"MainMenuCanvas/MainMenuPanel/Title"});
  engine->FindPath("MainMenuCanvas/LevelSelection")->SetActive(true);
  ExpectClear(*engine, {"MainMenuCanvas/LevelSelection/Title"});
  engine->FindPath("MainMenuCanvas/LevelSelection")->SetActive(false);
  engine->FindPath("MainMenuCanvas/SettingsPanel")->SetActive(true);
  ExpectClear(*engine, {"MainMenuCanvas/SettingsPanel/Card"});
  engine->FindPath("MainMenuCanvas/ControlsPanel")->SetActive(true);
  ExpectClear(*engine, {"MainMenuCanvas/ControlsPanel/Card"});
  engine->FindPath("MainMenuCanvas/ControlsPanel")->SetActive(false);
  engine->FindPath("MainMenuCanvas/SettingsPanel")->SetActive(false);
  engine->FindPath("MainMenuCanvas/MissionMode/MissionModePanel")->SetActive(true);
  ExpectClear(*engine, {"MainMenuCanvas/MissionMode/MissionModePanel/TopBar"});
  engine->FindPath("MainMenuCanvas/MissionMode/MissionModePanel/MoreGamePager")->SetActive(true);
  ExpectClear(*engine, {"MainMenuCanvas/MissionMode/MissionModePanel/MoreGamePager/Heading"});
}

// The first boss section of an F1 run started from the menu, the bot driving and the menu's
// banner up: the boss banner, the checkpoint line and the motivation line come together there,
// and none of them may cover another, the banner or the clock's stack.
TEST_F(BannerClearanceInMenus, TheFirstBossSectionsMessagesStackClearOfEachOtherAndTheBanner) {
  ads = AdBackEnd::Scripted;
  Install();
  cs::Random::Seed(4);
  cs::PlayerPrefs::SetString("F1Bought", "true");
  StartToMenu();
  engine->RunFor(2.5);  // the menu's banner
  auto* network = cs::ads::AdNetwork::Current();
  ASSERT_TRUE(network);
  static_cast<cs::ads::ScriptedAdNetwork*>(network)->FillPending("all");
  engine->Step();
  ASSERT_EQ(network->BannerScreenRects().size(), 1u);
  Click("MainMenuCanvas/F1ModeButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
  SetAutoplay(true);
  const std::string hud = "GameplayCanvas/HUD/";
  ASSERT_TRUE(engine->RunUntil(
      [&] {
        return Active(hud + "bossModeObject") && Active(hud + "checkPointTextParent") &&
               Active(hud + "motivationParent");
      },
      300.0));
  SetAutoplay(false);
  std::vector<std::string> paths;
  for (const char* name :
       {"RaceClock", "ProgressBar", "bossModeObject", "checkPointTextParent", "motivationParent"})
    paths.push_back(hud + name);
  ExpectClear(*engine, paths);
}

}  // namespace
}  // namespace game::test
