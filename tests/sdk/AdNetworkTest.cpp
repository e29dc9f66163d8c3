/*
 * Drives the ad objects against two networks. With the scripted one, a test decides when a pending
 * load fills or fails and when the ad on screen ends; the desktop one fills loads after a delay
 * and draws its ads as UI objects that can be looked up and clicked. Both are added as engine
 * systems, and ad objects reach the current one without being handed it. An ad goes through load,
 * fill, show and close, and the tests check the events and state at each stage.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "sdk/ads/ScriptedAdNetwork.h"

using namespace cs;
using namespace cs::ads;

namespace {

// Writes an ad's events into one list, so a test can compare their order as well as their
// presence. The listeners capture this object's address, so it has to stay in place while the
// watched unit can still raise events.
struct Events {
  std::vector<std::string> seen;
  void Watch(AdUnit& unit) {
    unit.OnAdLoaded.AddListener([this] { seen.push_back("loaded"); });
    unit.OnAdFailedToLoad.AddListener([this](std::string why) { seen.push_back("failed " + why); });
    unit.OnAdOpening.AddListener([this] { seen.push_back("opening"); });
    unit.OnAdClosed.AddListener([this] { seen.push_back("closed"); });
  }
};

class ScriptedAdNetworkTest : public ::testing::Test {
 protected:
  ScriptedAdNetworkTest() { Log::SetQuiet(true); }
  Engine engine;
  // Refers to a system the engine owns, so it must be declared after `engine`, which is
  // initialised first.
  ScriptedAdNetwork& network = engine.AddSystem<ScriptedAdNetwork>();
};

TEST_F(ScriptedAdNetworkTest, InterstitialLoadsShowsOnceAndCloses) {
  InterstitialAd ad("unit-1", "onPauseInterstitial");
  Events events;
  events.Watch(ad);
  ad.Show();  // not loaded: nothing
  ad.LoadAd(AdRequest{}.AddTestDevice("ABCDEF"));
  EXPECT_FALSE(ad.IsLoaded());
  // A fill is addressed by the ad's name, the second constructor argument, and returns how many
  // pending loads it matched.
  EXPECT_EQ(network.FillPending("other"), 0);
  EXPECT_EQ(network.FillPending("onPauseInterstitial"), 1);
  EXPECT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_EQ(network.ShownName(), "onPauseInterstitial");
  // Showing uses up the loaded ad at once, before it is closed, so another Show needs another
  // LoadAd.
  EXPECT_FALSE(ad.IsLoaded());
  ad.Show();  // already used up
  EXPECT_TRUE(network.Close());
  EXPECT_FALSE(network.Close());
  ad.LoadAd(AdRequest{});
  network.FailPending("all", "no fill");
  // One "opening" for three Show calls: the one before the load and the one after the ad was used
  // up leave no event.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "closed", "failed no fill"}));
  ASSERT_EQ(network.loads().size(), 2u);
  EXPECT_EQ(network.loads()[0].unitId, "unit-1");
  EXPECT_EQ(network.loads()[0].request.testDevices, std::vector<std::string>{"ABCDEF"});
}

TEST_F(ScriptedAdNetworkTest, OneFullScreenAdAtATime) {
  // Loads complete without FillPending, so both ads are ready when the first is shown.
  network.autoFill = true;
  InterstitialAd first("u", "first"), second("u", "second");
  first.LoadAd({});
  second.LoadAd({});
  first.Show();
  second.Show();
  EXPECT_EQ(network.ShownName(), "first");
  EXPECT_TRUE(second.IsLoaded());  // refused, so still ready for later
}

TEST_F(ScriptedAdNetworkTest, RewardedVideoPaysBeforeItClosesOnlyWhenFinished) {
  auto* video = RewardBasedVideoAd::Instance();
  ASSERT_EQ(video, &network.rewardedVideo());
  std::vector<std::string> seen;
  video->OnAdRewarded.AddListener([&](const Reward& r) { seen.push_back("rewarded " + r.type); });
  video->OnAdClosed.AddListener([&] { seen.push_back("closed"); });
  // With no video on screen this returns false and pays nothing; `seen` later holds just the one
  // reward.
  EXPECT_FALSE(network.FinishRewardedVideo());
  video->LoadAd({}, "video-unit");
  network.FillPending("rewardBasedVideo");
  video->Show();
  // Finishing pays and then closes by itself, giving "rewarded coins" and "closed" with no call to
  // Close.
  EXPECT_TRUE(network.FinishRewardedVideo({"coins", 3}));
  video->LoadAd({}, "video-unit");
  network.FillPending("all");
  video->Show();
  network.Close();  // closed early
  EXPECT_EQ(seen, (std::vector<std::string>{"rewarded coins", "closed", "closed"}));
  EXPECT_EQ(network.loads().back().unitId, "video-unit");
}

TEST_F(ScriptedAdNetworkTest, BannersDrawOnlyWhenLoadedAndNotHidden) {
  BannerView menu("b", kBannerSize, AdPosition::Top, "menubannerView");
  menu.LoadAd({});
  // Hiding while the load is pending must outlast the fill. The later Show then needs no second
  // LoadAd.
  menu.Hide();
  network.FillPending("all");
  EXPECT_TRUE(network.BannersOnScreen().empty());
  menu.Show();
  EXPECT_EQ(network.BannersOnScreen(), std::vector<BannerView*>{&menu});
}

// Covers both orders of destruction: an ad that dies while its network is showing it, and an ad
// that outlives the engine and network. The first must leave the network with no ad on screen; the
// second must turn load and show into calls that do nothing.
TEST(AdObjects, MayDieBeforeOrAfterTheNetwork) {
  std::unique_ptr<InterstitialAd> survivor;
  {
    Engine engine;
    auto& network = engine.AddSystem<ScriptedAdNetwork>();
    network.autoFill = true;
    {
      InterstitialAd ad("u", "gone");
      ad.LoadAd({});
      ad.Show();
    }
    EXPECT_EQ(network.ShownName(), "none");
    survivor = std::make_unique<InterstitialAd>("u", "survivor");
  }
  survivor->LoadAd({});
  survivor->Show();
  EXPECT_FALSE(survivor->IsLoaded());
}

TEST_F(ScriptedAdNetworkTest, AutomationCommands) {
  std::ostringstream out;
  ScriptRunner runner(engine, out);
  AddAdCommands(runner, network);
  InterstitialAd ad("u", "onHomeInterstitial");
  ad.LoadAd({});
  // Filling everything prints nothing, and the `get` after it prints "none", since a filled ad is
  // not yet a shown one.
  for (const char* line : {"ad fill onNextInterstitial", "ad fill all", "get ad shown"}) runner.Execute(line);
  ad.Show();
  // The reward command fails because an interstitial, not the video, is on screen. The first close
  // succeeds silently and the second finds nothing to close.
  for (const char* line : {"get ad shown", "ad reward", "ad close", "ad close", "ad bogus"})
    runner.Execute(line);
  EXPECT_EQ(out.str(),
            "error: no pending ad load for onNextInterstitial\n"
            "none\n"
            "onHomeInterstitial\n"
            "error: the rewarded video is not on screen\n"
            "error: no ad on screen\n"
            "error: usage: ad fill SLOT|all | ad fail SLOT|all | ad close | ad reward\n");
}

// --- the desktop network

class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  // Fixes the screen size and timings that the tests calculate with: banner positions depend on
  // 1280 by 720, and waits are chosen around the 1 s fill and the 5 s video.
  DesktopAdNetworkTest() {
    Log::SetQuiet(true);
    Canvas::SetScreenSize(1280, 720);
    network.fillDelay = 1.0;
    network.videoSeconds = 5.0;
  }
  // Looks up an object the network has drawn by its path below "TestAds"; null means it is not
  // there.
  GameObject* Drawn(const std::string& path) { return engine.FindPath("TestAds/" + path); }
  Engine engine;
  EventSystem& events = engine.AddSystem<EventSystem>();
  DesktopAdNetwork& network = engine.AddSystem<DesktopAdNetwork>();
};

TEST_F(DesktopAdNetworkTest, FillsAfterItsDelayInRealTime) {
  InterstitialAd ad("u", "i");
  // Stops game time, so the load can fill only if the delay counts real time: not yet at 0.9 s,
  // but done at 0.9 + 0.2 = 1.1 s.
  engine.clock().timeScale = 0.0f;
  ad.LoadAd({});
  engine.RunFor(0.9);
  EXPECT_FALSE(ad.IsLoaded());
  engine.RunFor(0.2);
  EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(DesktopAdNetworkTest, InterstitialCoversTheGameUntilClosed) {
  InterstitialAd ad("u", "i");
  bool closed = false;
  ad.OnAdClosed.AddListener([&] { closed = true; });
  ad.LoadAd({});
  engine.RunFor(1.1);
  ad.Show();
  engine.Step();
  ASSERT_NE(Drawn("Interstitial/Close"), nullptr);
  EXPECT_EQ(Drawn("Interstitial/Badge/Text")->GetComponent<Text>()->text, "TEST AD");
  // The point is the middle of the 1280 by 720 screen, where the ad itself must be the topmost
  // hit.
  EXPECT_EQ(EventSystem::Raycast({640, 360}), Drawn("Interstitial"));  // presses do not reach the game
  std::string error;
  ASSERT_TRUE(EventSystem::Click(Drawn("Interstitial/Close"), &error)) << error;
  EXPECT_TRUE(closed);
  // The closed event arrives during the click, but the drawn objects are looked for only after
  // another frame.
  engine.Step();
  EXPECT_EQ(Drawn("Interstitial"), nullptr);
}

TEST_F(DesktopAdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  auto& video = network.rewardedVideo();
  int rewards = 0;
  video.OnAdRewarded.AddListener([&](const Reward&) { ++rewards; });
  struct Case {
    const char* name;
    double watch;
    int rewards;
  };
  // The video lasts 5 s, so closing at 4.5 s pays nothing and closing at 5.2 s pays once.
  for (Case c : {Case{"closed early", 4.5, 0}, Case{"watched to the end", 5.2, 1}}) {
    SCOPED_TRACE(c.name);
    rewards = 0;
    video.LoadAd({}, "v");
    engine.RunFor(1.1);
    video.Show();
    engine.clock().timeScale = 0.0f;  // the game is paused under the video; the video runs on
    engine.RunFor(1.1);
    // After 1.1 s of the 5 s, 3.9 s remain, which the countdown shows as 4.
    EXPECT_EQ(Drawn("RewardedVideo/Countdown")->GetComponent<Text>()->text, "Reward in 4 s");
    engine.RunFor(c.watch - 1.1);
    EXPECT_EQ(rewards, c.rewards);
    ASSERT_TRUE(EventSystem::Click(Drawn("RewardedVideo/Close")));
    // Runs well past the video's length to prove that closing stopped its timer: no late reward
    // after an early close, and no second one after a full watch.
    engine.RunFor(10);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(network.showing(), nullptr);
  }
}

TEST_F(DesktopAdNetworkTest, BannersSitAtTheirSizeAndPlace) {
  BannerView menu("b", kBannerSize, AdPosition::Top, "menu");
  BannerView rect("r", kMediumRectangleSize, AdPosition::BottomLeft, "rect");
  menu.LoadAd({});
  rect.LoadAd({});
  engine.RunFor(1.1);
  auto box = [&](const char* name) { return Drawn(name)->GetComponent<RectTransform>()->CanvasRect(); };
  Rect top = box("Banner menu"), corner = box("Banner rect");
  // The canvas origin is the bottom left corner. The top banner is centred at (1280 - 320) / 2 =
  // 480 and starts at 720 - 50 = 670, so its upper edge touches the top of the screen.
  EXPECT_EQ(glm::vec4(top.x, top.y, top.width, top.height), glm::vec4(480, 670, 320, 50));
  EXPECT_EQ(glm::vec4(corner.x, corner.y, corner.width, corner.height), glm::vec4(0, 0, 300, 250));
  rect.Hide();
  engine.Step();
  engine.Step();
  EXPECT_EQ(Drawn("Banner rect"), nullptr);
}

TEST_F(DesktopAdNetworkTest, MediationTestSuiteTellsWhenDismissed) {
  std::string dismissed;
  // The listener receives the app id given to OpenMediationTestSuite, and only once the suite's
  // close button is clicked.
  network.OnMediationTestSuiteDismissed.AddListener([&](const std::string& app) { dismissed = app; });
  MobileAds::Initialize("app-1");
  MobileAds::OpenMediationTestSuite("app-1");
  engine.Step();
  ASSERT_TRUE(EventSystem::Click(Drawn("MediationTestSuite/Close")));
  EXPECT_EQ(dismissed, "app-1");
}

}  // namespace
