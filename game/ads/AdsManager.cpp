/*
 * Requests, keeps and shows the game's ads from one manager that outlives scene changes. Awake
 * claims the shared instance, Start sets up the network and begins a staggered run of requests,
 * and OnDestroy gives the shared pointers and listeners back. Banners and interstitials live in
 * slots that pair a settings field with the ad object, while the rewarded video is a single object
 * shared with the network. Showing an interstitial that is not loaded only asks for it again, so
 * callers must not count on an ad appearing.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/ads/AdNetwork.h"

using namespace cs;
using cs::ads::AdRequest;
using cs::ads::InterstitialAd;

namespace game {

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Awake() {
  // The first manager wins and is kept across scene loads; a later copy, made when its scene is
  // visited again, removes its own object.
  if (!Instance) {
    Instance = this;
    GameAnalytics::Instance = &analytics;
    Engine::Current().DontDestroyOnLoad(&gameObject());
  } else {
    Engine::Current().Destroy(&gameObject());
  }
  if (settings.isPlayerPrefsDelete) PlayerPrefs::DeleteAll();
}

void AdsManager::Start() {
  // A duplicate stops here, so that the ads are not requested and analytics not set up a second
  // time.
  if (Instance != this) return;
  InitializeAds();
  analytics.Initialize();
  if (auto* network = ads::AdNetwork::Current())
    testSuiteRegistration_ = network->OnMediationTestSuiteDismissed.AddListener([](const std::string& data) {
      Log::Info("HandleMediationTestSuiteDismissed event received " + data);
    });
}

void AdsManager::OnDestroy() {
  // Each pointer is cleared only if it is this object's own: a duplicate being destroyed must not
  // unhook the manager that stays.
  if (Instance == this) Instance = nullptr;
  if (GameAnalytics::Instance == &analytics) GameAnalytics::Instance = nullptr;
  if (auto* network = ads::AdNetwork::Current(); network && testSuiteRegistration_)
    network->OnMediationTestSuiteDismissed.RemoveListener(*testSuiteRegistration_);
  // The listener captures `this` and sits on an ad object the manager does not own, so it must not
  // outlive the manager.
  if (rewardBasedVideo && rewardedRegistration_)
    rewardBasedVideo->OnAdRewarded.RemoveListener(*rewardedRegistration_);
}

void AdsManager::LoadScene(const std::string& sceneName) {
  if (Loading) Loading(CanvasObj.get(), sceneName);
}

void AdsManager::LoadScene(int sceneIndex) {
  if (Loading) Loading(CanvasObj.get(), sceneIndex);
}

void AdsManager::ShowMediationTestSuite() {
  ads::MobileAds::OpenMediationTestSuite(settings.admobAppId);
}

// --- start-up

void AdsManager::InitializeAds() {
  ads::MobileAds::Initialize(settings.admobAppId);
  StartRoutine(StartRequesting());
}

// One request every 0.2 s: the two start-up banners, the video, then every interstitial in turn.
Routine AdsManager::StartRequesting() {
  // Banners go out at 0 and 0.2 s, the video at 0.4 s, and the ten interstitials from 0.6 to 2.4
  // s. Until its turn comes, a placement has no ad.
  RequestBanner(Banner::Menu);
  co_await Seconds(0.2);
  RequestBanner(Banner::Rect);
  co_await Seconds(0.2);
  RequestRewardedVideo();
  for (std::size_t i = 0; i < kPlacements; ++i) {
    co_await Seconds(0.2);
    RequestInterstitial(static_cast<Placement>(i));
  }
}

AdRequest AdsManager::BuildRequest() const {
  AdRequest request;
  if (settings.TestDevice) request.AddTestDevice(settings.testDeviceId);
  return request;
}

// --- interstitials

void AdsManager::RequestInterstitial(Placement placement) {
  InterstitialSlot& slot = Slot(placement);
  // In test mode every placement uses the one test unit; otherwise the slot's member pointer picks
  // its field from the settings.
  const std::string& unitId = settings.TestMode ? settings.testInterstitialUnitId : settings.*slot.unitId;
  slot.ad = std::make_shared<InterstitialAd>(unitId, slot.name);
  // Listeners are attached before LoadAd, so even a load that finishes at once is heard.
  slot.ad->OnAdClosed.AddListener([this] { Interstitial_OnAdClosed(); });
  slot.ad->OnAdLoaded.AddListener([this] { Interstitial_OnAdLoaded(); });
  // One request is shared by all placements: later reloads reuse whichever was built last.
  interstitialRequest = BuildRequest();
  slot.ad->LoadAd(*interstitialRequest);
}

void AdsManager::Interstitial_OnAdLoaded() {
  Log::Debug("___Interstitial___OnAdLoaded");
}

void AdsManager::Interstitial_OnAdClosed() {
  Log::Debug("___Interstitial___OnAdClosed");
  // Loads the ad last handed to ShowAdmobInterstetials again, so that its placement is ready for
  // the next time.
  if (interstitialRequest && adServed) adServed->LoadAd(*interstitialRequest);
}

bool AdsManager::HasInterstitial(Placement placement) const {
  const auto& ad = Slot(placement).ad;
  return ad && ad->IsLoaded();
}

void AdsManager::LoadInterstitial(Placement placement) {
  const auto& ad = Slot(placement).ad;
  // No ad yet means the start-up sequence has not reached this placement; its request is still to
  // come.
  if (!ad || ad->IsLoaded()) return;
  Log::Debug("___Interstitial___NotLoaded_Requesting");
  if (interstitialRequest) ad->LoadAd(*interstitialRequest);
}

void AdsManager::ShowAdmobInterstetials(const std::shared_ptr<InterstitialAd>& ad) {
  if (!ad) return;
  Log::Debug("___Interstitial___ShowAdmobInterstetials");
  if (ad->IsLoaded()) ad->Show();
  adServed = ad;
}

GameObject* AdsManager::ShowAdLoader() {
  // With no overlay the ad sequence still runs: it gets a null loader and skips the removals.
  if (!AdLoader || !CanvasObj) {
    Log::Warning("AdsManager: no interface root for the waiting overlay");
    LoaderObj = nullptr;
    return nullptr;
  }
  GameObject* loader = Engine::Current().Instantiate(AdLoader, CanvasObj.get());
  LoaderObj = loader;
  return loader;
}

// A placement whose ad is missing asks for it again and shows nothing this time.
void AdsManager::ShowInterstitial(Placement placement) {
  LoadInterstitial(placement);
  if (!HasInterstitial(placement)) return;
  // The first four placements, Loading to Replay, show at once; the other six wait behind the
  // overlay.
  if (!Slot(placement).afterLoader) {
    ShowAdmobInterstetials(Slot(placement).ad);
    return;
  }
  StartRoutine(ShowAdAfterLoader(placement, ShowAdLoader()));
}

// Each sequence removes the overlay it put up itself: with two sequences running, LoaderObj
// names only the newer overlay, and removing that one twice would leave the older one on screen.
// An ad closed before the half second is out takes its overlay with it, so the screen under it
// answers at once.
Routine AdsManager::ShowAdAfterLoader(Placement placement, Loader loader) {
  co_await RealSeconds(3.0);
  // Checked again after the wait, since another sequence may have used this ad in those three
  // seconds.
  LoadInterstitial(placement);
  std::shared_ptr<ads::InterstitialAd> shown;
  std::optional<Signal<>::ListenerId> closed;
  if (HasInterstitial(placement)) {
    // Holding the ad itself, not its slot, makes sure the listener is later removed from the
    // object it was added to, even if the slot gets a new ad meanwhile.
    shown = Slot(placement).ad;
    closed = shown->OnAdClosed.AddListener([loader] {
      if (loader) Engine::Current().Destroy(loader.get());
    });
    ShowAdmobInterstetials(shown);
  }
  co_await RealSeconds(0.5);
  // The same ad object is loaded and shown again, so listeners left on it would pile up with each
  // showing.
  if (shown && closed) shown->OnAdClosed.RemoveListener(*closed);
  if (loader) Engine::Current().Destroy(loader.get());
}

// --- banners

void AdsManager::RequestBanner(Banner banner) {
  BannerSlot& slot = banners[static_cast<std::size_t>(banner)];
  const std::string& unitId = settings.TestMode ? settings.testBannerUnitId : settings.*slot.unitId;
  slot.view = std::make_unique<ads::BannerView>(unitId, slot.size, slot.position, slot.name);
  slot.request = BuildRequest();
  slot.view->LoadAd(*slot.request);
  slot.view->Hide();  // banners show only when asked to
}

void AdsManager::SetBannerShown(Banner banner, bool shown) {
  ads::BannerView* view = bannerView(banner);
  // A banner not yet requested has no view: the call is dropped, not remembered, and RequestBanner
  // will leave the banner hidden.
  if (!view) return;
  if (shown)
    view->Show();
  else
    view->Hide();
}

void AdsManager::ShowOtherBanners() {
  ShowRectBanner();
  HideMenuBanner();
}

void AdsManager::HideOtherBanners() {
  HideRectBanner();
  ShowMenuBanner();
}

// --- rewarded video

const std::string& AdsManager::RewardedUnitId() const {
  return settings.TestMode ? settings.testRewardedVideoUnitId : settings.admobRewardBasedVideoAdId;
}

void AdsManager::RequestRewardedVideo() {
  rewardedRequest = BuildRequest();
  rewardBasedVideo = ads::RewardBasedVideoAd::Instance();
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(*rewardedRequest, RewardedUnitId());
}

bool AdsManager::HasRewardedVideo() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdsManager::LoadRewardedVideo() {
  if (rewardBasedVideo && !rewardBasedVideo->IsLoaded())
    rewardBasedVideo->LoadAd(rewardedRequest.value_or(AdRequest{}), RewardedUnitId());
}

void AdsManager::ShowRewardedVideo(RewardType rewardType, std::int32_t rewardAmount) {
  // With no video loaded this returns without invoking the callback, so a caller waiting for a
  // result should ask HasRewardedVideo first.
  if (!HasRewardedVideo()) return;
  // Stored on every call, even when the registration is reused: if a video for 100 is closed early
  // and the next, for 50, is watched, 50 is paid, once.
  _rewardType = rewardType;
  _rewardValue = rewardAmount;
  // One registration at a time: a video closed early leaves its registration behind, and a
  // second one would pay the next watched video twice.
  if (!rewardedRegistration_)
    rewardedRegistration_ = rewardBasedVideo->OnAdRewarded.AddListener(
        [this](const ads::Reward& r) { RewardBasedVideo_OnAdRewarded(r); });
  rewardBasedVideo->Show();
}

void AdsManager::RewardBasedVideo_OnAdRewarded(const ads::Reward&) {
  // The registration is dropped before the callback runs, so a callback that shows another video
  // registers afresh; cleared afterwards, it would take that new registration with it.
  if (rewardedRegistration_) rewardBasedVideo->OnAdRewarded.RemoveListener(*rewardedRegistration_);
  rewardedRegistration_.reset();
  _rewardVideoResults = RewardVideoResults::Completed;
  // The network's own type and amount are ignored: the caller's reward is what is paid.
  OnRewardedVideoCallBack.Invoke(_rewardVideoResults, _rewardType, _rewardValue);
}

}  // namespace game
