/*
 * Builds the small world the ads tests run in: an engine with preferences on disk, a scripted ad
 * network, recorded analytics and a canvas. A test starts the manager through a helper, moves time
 * with the engine, and decides through the network when loads fill or ads close. It then checks
 * the network's records, the analytics strings or the canvas's children.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPrefabs.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "sdk/analytics/Analytics.h"

namespace game::test {

// Keeps what the manager tells analytics.
struct RecordingAnalytics : cs::Analytics {
  // One string per call, in call order, so a test can compare a whole sequence at once;
  // LogEvent("Shop", "coins", 800) becomes "event Shop coins=800".
  std::vector<std::string> calls;
  void SetAnalyticsCollectionEnabled(bool on) override { calls.push_back(on ? "collect on" : "collect off"); }
  void SetUserProperty(const std::string& n, const std::string& v) override { calls.push_back(n + "=" + v); }
  // int() drops any fraction, so 10.0 is kept as "min 10".
  void SetMinimumSessionDuration(double s) override { calls.push_back("min " + std::to_string(int(s))); }
  void SetSessionTimeoutDuration(double s) override { calls.push_back("timeout " + std::to_string(int(s))); }
  void LogEvent(const std::string& n) override { calls.push_back("event " + n); }
  void LogEvent(const std::string& n, const std::string& p, int v) override {
    calls.push_back("event " + n + " " + p + "=" + std::to_string(v));
  }
};

// Every value is different, so an id used for the wrong slot, or a test id in place of a real one,
// fails a comparison.
inline AdsSettings TestSettings() {
  AdsSettings s;
  s.admobAppId = "app";
  s.admobMenuBannerId = "menu-banner";
  s.admobRectBannerId = "rect-banner";
  s.onLoadingInterstitialId = "loading";
  s.onHomeInterstitialId = "home";
  s.onNextInterstitialId = "next";
  s.onReplayInterstitialId = "replay";
  s.onPauseInterstitialId = "pause";
  s.onGameFailInterstitialId = "fail";
  s.onGameCompleteInterstitialId = "complete";
  s.onMoreGamesInterstitialId = "more";
  s.onExitInterstitialId = "exit";
  s.onSettingsInterstitialId = "settings";
  s.admobRewardBasedVideoAdId = "video";
  s.testBannerUnitId = "test-banner";
  s.testInterstitialUnitId = "test-interstitial";
  s.testRewardedVideoUnitId = "test-video";
  s.testDeviceId = "00112233445566778899AABBCCDDEEFF";
  s.storeUrl = "https://store.test";
  return s;
}

// An engine with preferences in a temporary file, the scripted ad network, recorded analytics
// and a scene canvas.
class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    cs::Log::SetQuiet(true);
    cs::Canvas::SetScreenSize(1280, 720);
    // The members are already built when this body runs; the folder is made before the store is
    // given a path inside it.
    std::filesystem::create_directories(dir);
    engine.AddSystem<cs::PrefsStore>(dir / "prefs.json");
    canvas = cs::GameObject::Create("Canvas");
    canvas->AddComponent<cs::Canvas>();
  }
  ~AdsFixture() override {
    // The static pointer outlives the fixture, so it is cleared to keep the next test from finding
    // this test's manager.
    AdsManager::Instance = nullptr;
    std::filesystem::remove_all(dir);
  }

  // The manager as the start scene makes it, started and (unless asked otherwise) with every
  // start-up request made and filled.
  AdsManager* StartManager(AdsSettings settings = TestSettings(), bool fillAll = true) {
    auto* ads = BuildAdsManager(settings);
    // Set before the first step, so the canvas is in place when the manager starts.
    ads->SetCanvas(canvas);
    engine.Step();
    if (fillAll) {
      // The requests are spread over game time, so they must all have been made before FillPending
      // can fill them.
      engine.RunFor(2.5);
      network.FillPending("all");
    }
    return ads;
  }
  // Children already marked for destruction are left out, so an overlay counts as gone as soon as
  // its removal is requested.
  int ChildrenNamed(const std::string& name) const {
    int n = 0;
    for (auto& c : canvas->children()) n += c->name() == name && !c->IsDestroyPending();
    return n;
  }

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("cs-ads-" + std::to_string(::getpid()));
  // Must stay above the three references below, whose initialisers call AddSystem on it.
  cs::Engine engine;
  cs::EventSystem& events = engine.AddSystem<cs::EventSystem>();
  cs::ads::ScriptedAdNetwork& network = engine.AddSystem<cs::ads::ScriptedAdNetwork>();
  RecordingAnalytics& analytics = engine.AddSystem<RecordingAnalytics>();
  cs::GameObject* canvas = nullptr;
};

}  // namespace game::test
