#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "game/ads/AdDialogs.h"
#include "game/ads/AdSlots.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsPlacement.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/Consent.h"
#include "game/ads/RewardTypes.h"
#include "sdk/ads/AdUnit.h"

namespace game {

// A scene by name or by build index, as LoadScene takes it.
using SceneTarget = std::variant<std::string, int>;
// Builds a loading screen under `parent` and has it load `scene`.
using LoadingPrefab = std::function<cs::GameObject*(cs::GameObject* parent, const SceneTarget& scene)>;

// The one persistent service through which the game reaches ads, analytics and the privacy
// and rating dialogs. Callers test Instance before every use, so the game runs without it.
// The interstitials and banners are tables of slots; dialogs, consent and analytics are owned parts.
class AdsManager : public cs::Component, public AdsPlacement {
 public:
  static AdsManager* Instance;

  AdsManager() = default;
  explicit AdsManager(AdsSettings s) : settings(std::move(s)) {}

  AdsSettings settings;

  // --- scene settings
  cs::Ref<cs::GameObject> CanvasObj;  // the current scene's UI root: parent of the overlay and dialogs
  cs::Prefab AdLoader;                // the waiting overlay before a delayed interstitial
  cs::Prefab DialogBox;               // the two-button dialog
  LoadingPrefab Loading;              // the loading screen used by LoadScene

  // --- run-time state
  std::array<InterstitialSlot, kPlacements> interstitials = InterstitialTable();
  std::array<BannerSlot, kBanners> banners = BannerTable();
  std::optional<cs::ads::AdRequest> interstitialRequest;
  std::shared_ptr<cs::ads::InterstitialAd> adServed;
  cs::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::optional<cs::ads::AdRequest> rewardedRequest;
  RewardType _rewardType = RewardType::Cash;
  std::int32_t _rewardValue = 0;
  RewardVideoResults _rewardVideoResults = RewardVideoResults::Completed;
  cs::Ref<cs::GameObject> LoaderObj;
  std::string countryCode;

  // Listeners of a watched rewarded video: (outcome, the caller's reward type, its amount).
  // Every registration is called once per reward, in order; a registration is removed by its id.
  cs::Signal<RewardVideoResults, RewardType, std::int32_t> OnRewardedVideoCallBack;

  AdDialogs dialogs{DialogBox, CanvasObj, settings.storeUrl};
  Consent consent;
  AdsAnalytics analytics;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetCanvas(cs::GameObject* canvas) { CanvasObj = canvas; }
  cs::GameObject* GetCanvas() const { return CanvasObj.get(); }
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneIndex);
  void ShowMediationTestSuite();

  // --- interstitial placements
  void OnLoading() override { ShowInterstitial(Placement::Loading); }
  void OnHomeButton() override { ShowInterstitial(Placement::Home); }
  void OnNextButton() override { ShowInterstitial(Placement::Next); }
  void OnReplayButton() override { ShowInterstitial(Placement::Replay); }
  void OnGamePause() override { ShowInterstitial(Placement::Pause); }
  void OnGameFail() override { ShowInterstitial(Placement::GameFail); }
  void OnGameComplete() override { ShowInterstitial(Placement::GameComplete); }
  void OnMoreGames() override { ShowInterstitial(Placement::MoreGames); }
  void OnExitScreen() override { ShowInterstitial(Placement::Exit); }
  void OnSettingsScreen() override { ShowInterstitial(Placement::Settings); }
  // Shows the placement's interstitial if it is loaded, at once or behind the waiting overlay.
  void ShowInterstitial(Placement placement);
  bool HasInterstitial(Placement placement) const;
  // Asks again for the placement's interstitial unless one is loaded.
  void LoadInterstitial(Placement placement);

  // --- banners; show and hide act only on a banner that the start-up sequence has created
  void SetBannerShown(Banner banner, bool shown);
  cs::ads::BannerView* bannerView(Banner banner) const { return Slot(banner).view.get(); }
  void ShowMenuBanner() { SetBannerShown(Banner::Menu, true); }
  void HideMenuBanner() { SetBannerShown(Banner::Menu, false); }
  void ShowRectBanner() { SetBannerShown(Banner::Rect, true); }
  void HideRectBanner() { SetBannerShown(Banner::Rect, false); }
  void ShowTopLeftBanner() { SetBannerShown(Banner::TopLeft, true); }
  void HideTopLeftBanner() { SetBannerShown(Banner::TopLeft, false); }
  void ShowTopRightBanner() { SetBannerShown(Banner::TopRight, true); }
  void HideTopRightBanner() { SetBannerShown(Banner::TopRight, false); }
  void ShowOtherBanners();
  void HideOtherBanners();
  void RequestBanner(Banner banner);

  // --- rewarded video
  bool HasRewardedVideo() const;
  // Asks again for a video unless one is loaded.
  void LoadRewardedVideo();
  void ShowRewardedVideo(RewardType rewardType, std::int32_t rewardAmount);

  // --- dialogs and consent, done by the owned parts (the analytics part serves GameAnalytics)
  void AskConsent() { dialogs.AskConsent(); }
  void ShowIPPermissionPopUp() { dialogs.ShowIPPermissionPopUp(); }
  void ShowRateUsPopUp() { dialogs.ShowRateUsPopUp(); }
  void ShowPopUp(const std::string& popUpName, const std::string& heading,
                 const std::string& positiveButtonText, const std::string& negativeButtonText,
                 const std::string& instruction, std::shared_ptr<const cs::Sprite> image) {
    dialogs.ShowPopUp(popUpName, heading, positiveButtonText, negativeButtonText, instruction,
                      std::move(image));
  }
  void SetConsent(bool _consent) { consent.SetConsent(_consent); }
  void IPPermissionResult(bool permission) { consent.IPPermissionResult(permission); }
  void ShowConsentPopup() { consent.ShowConsentPopup(); }

 private:
  using Loader = cs::Ref<cs::GameObject>;

  InterstitialSlot& Slot(Placement p) { return interstitials[static_cast<std::size_t>(p)]; }
  const InterstitialSlot& Slot(Placement p) const { return interstitials[static_cast<std::size_t>(p)]; }
  const BannerSlot& Slot(Banner b) const { return banners[static_cast<std::size_t>(b)]; }

  void InitializeAds();
  cs::Routine StartRequesting();
  void RequestInterstitial(Placement placement);
  void Interstitial_OnAdLoaded();
  void Interstitial_OnAdClosed();
  void ShowAdmobInterstetials(const std::shared_ptr<cs::ads::InterstitialAd>& ad);
  cs::GameObject* ShowAdLoader();
  cs::Routine ShowAdAfterLoader(Placement placement, Loader loader);
  void RequestRewardedVideo();
  void RewardBasedVideo_OnAdRewarded(const cs::ads::Reward& reward);
  cs::ads::AdRequest BuildRequest() const;
  const std::string& RewardedUnitId() const;

  std::optional<cs::Signal<const cs::ads::Reward&>::ListenerId> rewardedRegistration_;
  std::optional<cs::Signal<const std::string&>::ListenerId> testSuiteRegistration_;
};

}  // namespace game
