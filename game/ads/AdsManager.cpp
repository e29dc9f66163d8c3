#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/Analytics.h"

using namespace cs;
using cs::ads::AdPosition;
using cs::ads::AdRequest;
using cs::ads::InterstitialAd;

namespace game {

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Awake() {
  if (!Instance) {
    Instance = this;
    Engine::Current().DontDestroyOnLoad(&gameObject());
  } else {
    Engine::Current().Destroy(&gameObject());
  }
  if (isPlayerPrefsDelete) PlayerPrefs::DeleteAll();
}

void AdsManager::Start() {
  if (Instance != this) return;
  InitializeAds();
  InitializeAnalytics();
  if (auto* network = ads::AdNetwork::Current())
    testSuiteRegistration_ = network->OnMediationTestSuiteDismissed.AddListener([](const std::string& data) {
      Log::Info("HandleMediationTestSuiteDismissed event received " + data);
    });
}

void AdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (auto* network = ads::AdNetwork::Current(); network && testSuiteRegistration_)
    network->OnMediationTestSuiteDismissed.RemoveListener(*testSuiteRegistration_);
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
  ads::MobileAds::OpenMediationTestSuite(admobAppId);
}

// --- start-up

void AdsManager::InitializeAds() {
  InitializeAdmob();
}

void AdsManager::InitializeAdmob() {
  ads::MobileAds::Initialize(admobAppId);
  StartRoutine(StartRequesting());
}

Routine AdsManager::StartRequesting() {
  RequestMenuBanner();
  co_await Seconds(0.2);
  RequestRectBanner();
  co_await Seconds(0.2);
  RequestRewardedVideo();
  co_await Seconds(0.2);
  RequestInterstitial(onLoadingInterstitial, onLoadingInterstitialId, "onLoadingInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onHomeInterstitial, onHomeInterstitialId, "onHomeInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onNextInterstitial, onNextInterstitialId, "onNextInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onReplayInterstitial, onReplayInterstitialId, "onReplayInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onPauseInterstitial, onPauseInterstitialId, "onPauseInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onGameFailInterstitial, onGameFailInterstitialId, "onGameFailInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onGameCompleteInterstitial, onGameCompleteInterstitialId, "onGameCompleteInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onMoreGamesInterstitial, onMoreGamesInterstitialId, "onMoreGamesInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onExitInterstitial, onExitInterstitialId, "onExitInterstitial");
  co_await Seconds(0.2);
  RequestInterstitial(onSettingsInterstitial, onSettingsInterstitialId, "onSettingsInterstitial");
}

AdRequest AdsManager::BuildRequest() const {
  AdRequest request;
  if (TestDevice) request.AddTestDevice(testDeviceId);
  return request;
}

// --- interstitials

void AdsManager::RequestInterstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& unitId,
                                     const char* slotName) {
  slot = std::make_shared<InterstitialAd>(TestMode ? testInterstitialUnitId : unitId, slotName);
  slot->OnAdClosed.AddListener([this] { Interstitial_OnAdClosed(); });
  slot->OnAdLoaded.AddListener([this] { Interstitial_OnAdLoaded(); });
  interstitialRequest = BuildRequest();
  slot->LoadAd(*interstitialRequest);
}

void AdsManager::Interstitial_OnAdLoaded() {
  Log::Info("___Interstitial___OnAdLoaded");
}

void AdsManager::Interstitial_OnAdClosed() {
  Log::Info("___Interstitial___OnAdClosed");
  if (interstitialRequest && adServed) adServed->LoadAd(*interstitialRequest);
}

bool AdsManager::HasInterstitial(const std::shared_ptr<InterstitialAd>& slot) {
  if (!slot) return false;
  Log::Info("___Interstitial___HasInterstitial");
  if (!slot->IsLoaded()) {
    Log::Info("___Interstitial___NotLoaded_Requesting");
    if (interstitialRequest) slot->LoadAd(*interstitialRequest);
  }
  return slot->IsLoaded();
}

void AdsManager::ShowAdmobInterstetials(const std::shared_ptr<InterstitialAd>& slot) {
  if (!slot) return;
  Log::Info("___Interstitial___ShowAdmobInterstetials");
  if (slot->IsLoaded()) slot->Show();
  adServed = slot;
}

GameObject* AdsManager::ShowAdLoader() {
  if (!AdLoader || !CanvasObj) {
    Log::Warning("AdsManager: no interface root for the waiting overlay");
    LoaderObj = nullptr;
    return nullptr;
  }
  GameObject* loader = Engine::Current().Instantiate(AdLoader, CanvasObj.get());
  LoaderObj = loader;
  return loader;
}

// --- placements

void AdsManager::ShowImmediate(const std::shared_ptr<InterstitialAd>& slot) {
  if (HasInterstitial(slot)) ShowAdmobInterstetials(slot);
}

void AdsManager::ShowDelayed(const std::shared_ptr<InterstitialAd>& slot,
                             Routine (AdsManager::*sequence)(Loader)) {
  if (!HasInterstitial(slot)) return;
  GameObject* loader = ShowAdLoader();
  StartRoutine((this->*sequence)(loader));
}

// Each sequence removes the overlay it put up itself: with two sequences running, LoaderObj
// names only the newer overlay, and removing that one twice would leave the older one on screen.
Routine AdsManager::ShowAdAfterLoader(std::shared_ptr<InterstitialAd>& slot, Loader loader) {
  co_await RealSeconds(3.0);
  if (HasInterstitial(slot)) ShowAdmobInterstetials(slot);
  co_await RealSeconds(0.5);
  if (loader) Engine::Current().Destroy(loader.get());
}

void AdsManager::OnLoading() {
  ShowImmediate(onLoadingInterstitial);
}
void AdsManager::OnHomeButton() {
  ShowImmediate(onHomeInterstitial);
}
void AdsManager::OnNextButton() {
  ShowImmediate(onNextInterstitial);
}
void AdsManager::OnReplayButton() {
  ShowImmediate(onReplayInterstitial);
}
void AdsManager::OnGamePause() {
  ShowDelayed(onPauseInterstitial, &AdsManager::ShowPauseAd);
}
void AdsManager::OnGameFail() {
  ShowDelayed(onGameFailInterstitial, &AdsManager::ShowFailAd);
}
void AdsManager::OnGameComplete() {
  ShowDelayed(onGameCompleteInterstitial, &AdsManager::ShowCompleteAd);
}
void AdsManager::OnMoreGames() {
  ShowDelayed(onMoreGamesInterstitial, &AdsManager::ShowMoreGamesAd);
}
void AdsManager::OnExitScreen() {
  ShowDelayed(onExitInterstitial, &AdsManager::ShowExitAd);
}
void AdsManager::OnSettingsScreen() {
  ShowDelayed(onSettingsInterstitial, &AdsManager::ShowSettingsAd);
}

// --- banners

std::unique_ptr<ads::BannerView> AdsManager::RequestBanner(const std::string& unitId, ads::AdSize size,
                                                           AdPosition position, const char* name,
                                                           std::optional<AdRequest>& request) {
  auto view = std::make_unique<ads::BannerView>(TestMode ? testBannerUnitId : unitId, size, position, name);
  request = BuildRequest();
  view->LoadAd(*request);
  view->Hide();  // banners show only when asked to
  return view;
}

void AdsManager::RequestMenuBanner() {
  menubannerView = RequestBanner(admobMenuBannerId, ads::kBannerSize, AdPosition::Top, "menubannerView",
                                 menubannerRequest);
}
void AdsManager::RequestRectBanner() {
  rectbannerView = RequestBanner(admobRectBannerId, ads::kMediumRectangleSize, AdPosition::BottomLeft,
                                 "rectbannerView", rectBannerRequest);
}
void AdsManager::RequestTopLeftBanner() {
  topLeftbannerView = RequestBanner(admobTopLeftBannerId, ads::kBannerSize, AdPosition::TopLeft,
                                    "topLeftbannerView", TopLeftBannerRequest);
}
void AdsManager::RequestTopRightBanner() {
  topRightbannerView = RequestBanner(admobTopRightBannerId, ads::kBannerSize, AdPosition::TopRight,
                                     "topRightbannerView", TopRightBannerRequest);
}

namespace {
// Show and hide act only on a banner that the start-up sequence has created.
void SetShown(const std::unique_ptr<ads::BannerView>& view, bool shown) {
  if (!view) return;
  if (shown)
    view->Show();
  else
    view->Hide();
}
}  // namespace

void AdsManager::ShowMenuBanner() {
  SetShown(menubannerView, true);
}
void AdsManager::HideMenuBanner() {
  SetShown(menubannerView, false);
}
void AdsManager::ShowRectBanner() {
  SetShown(rectbannerView, true);
}
void AdsManager::HideRectBanner() {
  SetShown(rectbannerView, false);
}
void AdsManager::ShowTopLeftBanner() {
  SetShown(topLeftbannerView, true);
}
void AdsManager::HideTopLeftBanner() {
  SetShown(topLeftbannerView, false);
}
void AdsManager::ShowTopRightBanner() {
  SetShown(topRightbannerView, true);
}
void AdsManager::HideTopRightBanner() {
  SetShown(topRightbannerView, false);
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
  return TestMode ? testRewardedVideoUnitId : admobRewardBasedVideoAdId;
}

void AdsManager::RequestRewardedVideo() {
  rewardedRequest = BuildRequest();
  rewardBasedVideo = ads::RewardBasedVideoAd::Instance();
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(*rewardedRequest, RewardedUnitId());
}

bool AdsManager::HasRewardedVideo() {
  if (!rewardBasedVideo) return false;
  if (!rewardBasedVideo->IsLoaded())
    rewardBasedVideo->LoadAd(rewardedRequest.value_or(AdRequest{}), RewardedUnitId());
  return rewardBasedVideo->IsLoaded();
}

void AdsManager::ShowRewardedVideo(RewardType rewardType, std::int32_t rewardAmount) {
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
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
  if (rewardedRegistration_) rewardBasedVideo->OnAdRewarded.RemoveListener(*rewardedRegistration_);
  rewardedRegistration_.reset();
  _rewardVideoResults = RewardVideoResults::Completed;
  // The network's own type and amount are ignored: the caller's reward is what is paid.
  OnRewardedVideoCallBack.Invoke(_rewardVideoResults, _rewardType, _rewardValue);
}

// --- analytics

void AdsManager::InitializeAnalytics() {
  Log::Info("Enabling data collection.");
  auto* analytics = Analytics::Current();
  if (!analytics) return;
  analytics->SetAnalyticsCollectionEnabled(true);
  analytics->SetUserProperty(Analytics::kUserPropertySignUpMethod, "Google");
  analytics->SetMinimumSessionDuration(10);
  analytics->SetSessionTimeoutDuration(30 * 60);
  analytics->LogEvent(Analytics::kEventLogin);
}

void AdsManager::SetEvent(const std::string& EventName) {
  if (auto* analytics = Analytics::Current()) analytics->LogEvent(EventName);
}

void AdsManager::SetEventWithParam(const std::string& ScreenName, const std::string& EventName,
                                   std::int32_t value) {
  if (auto* analytics = Analytics::Current()) analytics->LogEvent(ScreenName, EventName, value);
}

}  // namespace game
