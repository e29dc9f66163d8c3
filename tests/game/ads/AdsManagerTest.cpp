/*
 * Runs the ads manager against a scripted ad network and recorded analytics, with the engine
 * stepped by hand so that every wait is exact. A test starts the manager, calls a placement,
 * banner or video method, moves time on, then reads what the network was asked to load and what it
 * has on screen. StartManager with false leaves the start-up waits and the filling of requests to
 * the test; without it the slots are already loaded when it returns. The network keeps its load
 * records from the start of a test, so later checks compare against a count taken just before the
 * call.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

using namespace cs;
using namespace game;
using game::test::AdsFixture;
using game::test::TestSettings;

namespace {

using AdsManagerTest = AdsFixture;

// Keeps request order and repeats, so a comparison with a list also catches a slot requested twice
// or out of turn.
std::vector<std::string> Names(const std::vector<ads::ScriptedAdNetwork::LoadRecord>& loads) {
  std::vector<std::string> out;
  for (auto& l : loads) out.push_back(l.name);
  return out;
}

// Only the menu banner is requested at once; the other twelve requests follow over about 2.5 s of
// game time.
TEST_F(AdsManagerTest, StartUpRequestsEveryAdInOrderOnGameTime) {
  auto settings = TestSettings();
  settings.TestMode = true;
  settings.TestDevice = true;
  StartManager(settings, false);
  EXPECT_EQ(network.appId(), "app");
  EXPECT_EQ(Names(network.loads()), std::vector<std::string>{"menubannerView"});
  Time::SetTimeScale(0.0f);  // the waits stall while game time stands still
  engine.RunFor(5);
  EXPECT_EQ(network.loads().size(), 1u);
  Time::SetTimeScale(1.0f);
  engine.RunFor(2.3);
  EXPECT_EQ(network.loads().size(), 12u);
  // At 2.3 s the last of the thirteen requests is still waiting, and by 2.5 s it has gone out.
  // This pins the length of the sequence as well as its order.
  engine.RunFor(0.2);
  EXPECT_EQ(Names(network.loads()),
            (std::vector<std::string>{"menubannerView", "rectbannerView", "rewardBasedVideo",
                                      "onLoadingInterstitial", "onHomeInterstitial", "onNextInterstitial",
                                      "onReplayInterstitial", "onPauseInterstitial", "onGameFailInterstitial",
                                      "onGameCompleteInterstitial", "onMoreGamesInterstitial",
                                      "onExitInterstitial", "onSettingsInterstitial"}));
  for (auto& load : network.loads()) {
    SCOPED_TRACE(load.name);
    // Both banner views end in "bannerView", so the last branch is left for rewardBasedVideo
    // alone.
    std::string expected = load.name.ends_with("Interstitial") ? "test-interstitial"
                           : load.name.ends_with("bannerView") ? "test-banner"
                                                               : "test-video";
    EXPECT_EQ(load.unitId, expected);
    EXPECT_EQ(load.request.testDevices, std::vector<std::string>{"00112233445566778899AABBCCDDEEFF"});
  }
  EXPECT_EQ(analytics.calls, (std::vector<std::string>{"collect on", "sign_up_method=Google", "min 10",
                                                       "timeout 1800", "event login"}));
}

// The indexes follow the start-up order: 0 is the menu banner, 2 the rewarded video and 7 the
// pause interstitial.
TEST_F(AdsManagerTest, RealIdsAndNoTestDeviceOutsideTestMode) {
  StartManager();
  EXPECT_EQ(network.loads()[0].unitId, "menu-banner");
  EXPECT_EQ(network.loads()[2].unitId, "video");
  EXPECT_EQ(network.loads()[7].unitId, "pause");
  EXPECT_TRUE(network.loads()[7].request.testDevices.empty());
}

TEST_F(AdsManagerTest, SecondManagerDestroysItselfAndTheFirstKeepsItsCanvas) {
  auto* first = StartManager();
  // A Ref turns false once its object is destroyed, so it can be tested after the step where a
  // plain pointer would dangle.
  Ref<AdsManager> second = BuildAdsManager(TestSettings());
  engine.Step();
  EXPECT_EQ(AdsManager::Instance, first);
  EXPECT_FALSE(second);
  EXPECT_EQ(first->GetCanvas(), canvas);
  // Still one request: the second manager went away before asking the network for anything.
  EXPECT_EQ(network.LoadsOf("menubannerView"), 1);
}

TEST_F(AdsManagerTest, ResetSwitchDeletesEverySavedValue) {
  // Saved before the manager exists, because the deletion happens during its start.
  PlayerPrefs::SetInt("TotalCash", 5000);
  auto settings = TestSettings();
  settings.isPlayerPrefsDelete = true;
  StartManager(settings, false);
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalCash"));
}

// --- placements

TEST_F(AdsManagerTest, ImmediatePlacementsShowInTheSameFrame) {
  auto* ads = StartManager();
  struct Case {
    void (AdsManager::*placement)();
    const char* slot;
  };
  for (Case c : {Case{&AdsManager::OnLoading, "onLoadingInterstitial"},
                 Case{&AdsManager::OnHomeButton, "onHomeInterstitial"},
                 Case{&AdsManager::OnNextButton, "onNextInterstitial"},
                 Case{&AdsManager::OnReplayButton, "onReplayInterstitial"}}) {
    SCOPED_TRACE(c.slot);
    (ads->*c.placement)();
    EXPECT_EQ(network.ShownName(), c.slot);
    EXPECT_EQ(ChildrenNamed("AdLoader"), 0);
    int loads = network.LoadsOf(c.slot);
    // Closing also clears the screen, so the next case can't pass on the ad this one left showing.
    network.Close();  // the slot reloads for its next use
    EXPECT_EQ(network.LoadsOf(c.slot), loads + 1);
  }
}

// The overlay appears with the call, the ad about 3 s later, and the overlay goes within the next
// half second. With the time scale at zero throughout, a wait on game time would never end and the
// ad would not show.
TEST_F(AdsManagerTest, DelayedPlacementShowsOverlayThenAdOnRealTime) {
  auto* ads = StartManager();
  Time::SetTimeScale(0.0f);  // the pause screen
  ads->OnGamePause();
  EXPECT_EQ(ChildrenNamed("AdLoader"), 1);
  EXPECT_EQ(ads->LoaderObj.get()->parent(), canvas);
  engine.RunFor(2.95);
  EXPECT_EQ(network.ShownName(), "none");
  // 2.95 + 0.1 = 3.05 s, just past the wait. The overlay is still there, so it covers the moment
  // the ad opens.
  engine.RunFor(0.1);
  EXPECT_EQ(network.ShownName(), "onPauseInterstitial");
  EXPECT_EQ(ChildrenNamed("AdLoader"), 1);
  engine.RunFor(0.5);
  EXPECT_EQ(ChildrenNamed("AdLoader"), 0);
  EXPECT_EQ(network.ShownName(), "onPauseInterstitial");
}

TEST_F(AdsManagerTest, UnreadySlotShowsNothingAndReloads) {
  auto* ads = StartManager(TestSettings(), false);
  engine.RunFor(2.5);  // every slot requested, none filled
  struct Case {
    void (AdsManager::*placement)();
    const char* slot;
  };
  for (Case c : {Case{&AdsManager::OnGamePause, "onPauseInterstitial"},
                 Case{&AdsManager::OnHomeButton, "onHomeInterstitial"},
                 Case{&AdsManager::OnSettingsScreen, "onSettingsInterstitial"}}) {
    SCOPED_TRACE(c.slot);
    // Start-up has already requested the slot once, so only the difference shows that this call
    // asked again.
    int loads = network.LoadsOf(c.slot);
    (ads->*c.placement)();
    EXPECT_EQ(network.LoadsOf(c.slot), loads + 1);
    EXPECT_EQ(ChildrenNamed("AdLoader"), 0);
    // Longer than the 3 s wait of a delayed placement, so an ad that was merely late would be
    // caught here.
    engine.RunFor(4);
    EXPECT_EQ(network.ShownName(), "none");
  }
  // Filled since: the next call shows.
  network.FillPending("onHomeInterstitial");
  ads->OnHomeButton();
  EXPECT_EQ(network.ShownName(), "onHomeInterstitial");
}

// The first call is due at 3 s and the second, made at 1 s, at 4 s. Each sequence has its own
// overlay and must remove that one, not whichever was made last.
TEST_F(AdsManagerTest, OverlappingDelayedSequencesEachRemoveTheirOverlay) {
  auto* ads = StartManager();
  ads->OnGameComplete();
  engine.RunFor(1);
  ads->OnGameComplete();  // the replay button of the result screen, while the first still waits
  EXPECT_EQ(ChildrenNamed("AdLoader"), 2);
  engine.RunFor(2.1);
  EXPECT_EQ(network.ShownName(), "onGameCompleteInterstitial");
  // Closing the first ad requests the slot again and the fill makes it ready, so the second
  // sequence finds an ad at 4 s.
  network.Close();
  network.FillPending("all");
  engine.RunFor(1);
  EXPECT_EQ(network.ShownName(), "onGameCompleteInterstitial");  // each ready call shows again
  engine.RunFor(1);
  EXPECT_EQ(ChildrenNamed("AdLoader"), 0);
}

TEST_F(AdsManagerTest, OverlayWithoutInterfaceRootIsSkippedButTheAdStillShows) {
  auto* ads = StartManager();
  // With no canvas there is nothing to parent the overlay to; the wait and the ad must go on
  // without it.
  ads->SetCanvas(nullptr);
  ads->OnExitScreen();
  engine.RunFor(3.1);
  EXPECT_EQ(network.ShownName(), "onExitInterstitial");
}

// --- banners

TEST_F(AdsManagerTest, Banners) {
  auto* ads = BuildAdsManager(TestSettings());
  ads->ShowMenuBanner();  // before the start-up sequence: no view yet
  engine.Step();
  engine.RunFor(0.5);
  network.FillPending("all");
  // Both banners are filled by now, yet neither is shown: the early ShowMenuBanner was dropped,
  // not remembered, and a fill alone puts nothing on screen.
  EXPECT_TRUE(network.BannersOnScreen().empty());
  // The two calls swap the banners: showing the others hides the menu banner, and hiding them
  // brings it back.
  ads->ShowOtherBanners();
  EXPECT_EQ(network.BannersOnScreen(), std::vector<ads::BannerView*>{ads->bannerView(Banner::Rect)});
  ads->HideOtherBanners();
  EXPECT_EQ(network.BannersOnScreen(), std::vector<ads::BannerView*>{ads->bannerView(Banner::Menu)});
  EXPECT_EQ(ads->bannerView(Banner::Menu)->size().width, 320);
  EXPECT_EQ(ads->bannerView(Banner::Rect)->position(), ads::AdPosition::BottomLeft);
  ads->ShowTopLeftBanner();
  ads->ShowTopRightBanner();
  // The menu banner is still the only one; neither top corner call added another.
  EXPECT_EQ(network.BannersOnScreen().size(), 1u);
}

// --- rewarded video

struct Paid {
  RewardVideoResults result;
  RewardType type;
  int value;
  // Lets whole lists of payments be compared, so a wrong amount, type or number of calls fails the
  // same check.
  bool operator==(const Paid&) const = default;
};

TEST_F(AdsManagerTest, RewardGoesToEveryRegistrationWithTheCallersAmount) {
  auto* ads = StartManager();
  std::vector<Paid> paid;
  auto listener = [&](RewardVideoResults r, RewardType t, std::int32_t v) { paid.push_back({r, t, v}); };
  ads->OnRewardedVideoCallBack.AddListener(listener);
  // The same listener registered twice counts as two registrations, each with its own id, so one
  // video pays twice until one of them is removed.
  auto second = ads->OnRewardedVideoCallBack.AddListener(listener);
  ads->OnRewardedVideoCallBack.RemoveListener(9999);  // never registered: nothing happens
  ASSERT_TRUE(ads->HasRewardedVideo());
  ads->ShowRewardedVideo(RewardType::Coins, 800);
  // The network reports 5 gems, but the listeners must get the 800 coins named in
  // ShowRewardedVideo.
  network.FinishRewardedVideo({"gems", 5});
  Paid coins{RewardVideoResults::Completed, RewardType::Coins, 800};
  EXPECT_EQ(paid, (std::vector<Paid>{coins, coins}));
  ads->OnRewardedVideoCallBack.RemoveListener(second);
  EXPECT_FALSE(ads->HasRewardedVideo());  // no reload after a show until one is asked for
  ads->LoadRewardedVideo();
  network.FillPending("rewardBasedVideo");
  ads->ShowRewardedVideo(RewardType::Continue, 100);
  network.FinishRewardedVideo();
  // Two payments from the first video and one from the second, as a single registration is left.
  EXPECT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid.back(), (Paid{RewardVideoResults::Completed, RewardType::Continue, 100}));
}

TEST_F(AdsManagerTest, ShowOnUnloadedVideoDoesNothingAndStartsNoReload) {
  auto* ads = StartManager(TestSettings(), false);
  engine.RunFor(2.5);
  int loads = network.LoadsOf("rewardBasedVideo");
  ads->ShowRewardedVideo(RewardType::Coins, 800);
  EXPECT_EQ(network.ShownName(), "none");
  EXPECT_EQ(network.LoadsOf("rewardBasedVideo"), loads);
  EXPECT_FALSE(ads->HasRewardedVideo());
  EXPECT_EQ(network.LoadsOf("rewardBasedVideo"), loads);  // a question asks for nothing
  ads->LoadRewardedVideo();
  // A request goes out even though the start-up one is still unfilled.
  EXPECT_EQ(network.LoadsOf("rewardBasedVideo"), loads + 1);
  network.FillPending("rewardBasedVideo");
  ads->ShowRewardedVideo(RewardType::Coins, 800);
  EXPECT_EQ(network.ShownName(), "rewardBasedVideo");
}

// The abandoned show must leave no reward behind that the next finished video would pay out as
// well.
TEST_F(AdsManagerTest, VideoClosedEarlyPaysNothingAndTheNextPaysOnce) {
  auto* ads = StartManager();
  int rewards = 0;
  ads->OnRewardedVideoCallBack.AddListener([&](auto, auto, auto) { ++rewards; });
  ads->ShowRewardedVideo(RewardType::Continue, 100);
  network.Close();
  EXPECT_EQ(rewards, 0);
  ads->LoadRewardedVideo();
  network.FillPending("rewardBasedVideo");
  ads->ShowRewardedVideo(RewardType::Continue, 100);
  network.FinishRewardedVideo();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, TestModeUsesTheTestVideoUnitForEveryLoad) {
  auto settings = TestSettings();
  settings.TestMode = true;
  auto* ads = StartManager(settings);
  ads->ShowRewardedVideo(RewardType::Coins, 1);
  network.Close();
  // Start-up made the first video request; this one goes through the later load path, which has to
  // choose the test unit too.
  ads->LoadRewardedVideo();
  EXPECT_EQ(network.loads().back().name, "rewardBasedVideo");
  EXPECT_EQ(network.loads().back().unitId, "test-video");
}

// The game logs through its own analytics port, which the manager serves while it lives.
TEST_F(AdsManagerTest, CarriesTheGamesEventsToAnalyticsWhileItLives) {
  EXPECT_EQ(GameAnalytics::Instance, nullptr);
  auto* ads = StartManager();
  // Drops the calls made during start-up so that only the two events below are compared.
  analytics.calls.clear();
  ASSERT_TRUE(GameAnalytics::Instance);
  GameAnalytics::Instance->SetEvent("level_completed_7");
  GameAnalytics::Instance->SetEventWithParam("Shop", "coins", 800);
  EXPECT_EQ(analytics.calls, (std::vector<std::string>{"event level_completed_7", "event Shop coins=800"}));
  engine.Destroy(&ads->gameObject());
  engine.Step();
  EXPECT_EQ(GameAnalytics::Instance, nullptr);
}

TEST_F(AdsManagerTest, LoadSceneHandsTheSceneToTheLoadingTemplate) {
  auto* ads = StartManager();
  std::vector<std::string> loads;
  ads->Loading = [&](GameObject* parent, const SceneTarget& scene) {
    EXPECT_EQ(parent, canvas);
    // The "#" marks a scene given by index, so that 2 can't be mistaken for a scene named "2".
    loads.push_back(std::holds_alternative<int>(scene) ? "#" + std::to_string(std::get<int>(scene))
                                                       : std::get<std::string>(scene));
    return nullptr;
  };
  ads->LoadScene("MainMenu");
  ads->LoadScene(2);
  EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu", "#2"}));
}

}  // namespace
