#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIEvent.h"
#include "game/ads/AdsPlacement.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/RewardTypes.h"
#include "sdk/ads/AdUnit.h"

namespace cs {
struct Sprite;
}

namespace game {

class DialogBox;

// A scene by name or by build index, as LoadScene takes it.
using SceneTarget = std::variant<std::string, int>;
// Builds a loading screen under `parent` and has it load `scene`.
using LoadingPrefab = std::function<cs::GameObject*(cs::GameObject* parent, const SceneTarget& scene)>;

// The one persistent service through which the game reaches ads, analytics and the privacy
// and rating dialogs. Callers test Instance before every use, so the game runs without it.
class AdsManager : public cs::Component, public AdsPlacement, public AdsSettings {
 public:
  static AdsManager* Instance;

  AdsManager() = default;
  explicit AdsManager(AdsSettings settings) : AdsSettings(std::move(settings)) {}

  // --- scene settings
  cs::Ref<cs::GameObject> CanvasObj;  // the current scene's UI root: parent of the overlay and dialogs
  cs::Prefab AdLoader;                // the waiting overlay before a delayed interstitial
  cs::Prefab DialogBox;               // the two-button dialog
  LoadingPrefab Loading;              // the loading screen used by LoadScene

  // --- run-time state
  std::unique_ptr<cs::ads::BannerView> menubannerView, rectbannerView, topLeftbannerView, topRightbannerView;
  std::optional<cs::ads::AdRequest> menubannerRequest, rectBannerRequest, TopLeftBannerRequest,
      TopRightBannerRequest;
  std::shared_ptr<cs::ads::InterstitialAd> onLoadingInterstitial, onHomeInterstitial, onNextInterstitial,
      onReplayInterstitial, onPauseInterstitial, onGameFailInterstitial, onGameCompleteInterstitial,
      onMoreGamesInterstitial, onExitInterstitial, onSettingsInterstitial;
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
  cs::UIEvent<RewardVideoResults, RewardType, std::int32_t> OnRewardedVideoCallBack;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetCanvas(cs::GameObject* canvas) { CanvasObj = canvas; }
  cs::GameObject* GetCanvas() const { return CanvasObj.get(); }
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneIndex);
  void ShowMediationTestSuite();

  // --- interstitial placements
  void OnLoading() override;
  void OnHomeButton() override;
  void OnNextButton() override;
  void OnReplayButton() override;
  void OnGamePause() override;
  void OnGameFail() override;
  void OnGameComplete() override;
  void OnMoreGames() override;
  void OnExitScreen() override;
  void OnSettingsScreen() override;

  // --- banners
  void ShowMenuBanner();
  void HideMenuBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void ShowTopLeftBanner();
  void HideTopLeftBanner();
  void ShowTopRightBanner();
  void HideTopRightBanner();
  void ShowOtherBanners();
  void HideOtherBanners();
  void RequestMenuBanner();
  void RequestRectBanner();
  void RequestTopLeftBanner();
  void RequestTopRightBanner();

  // --- rewarded video
  bool HasRewardedVideo();
  void ShowRewardedVideo(RewardType rewardType, std::int32_t rewardAmount);

  // --- analytics
  void SetEvent(const std::string& EventName);
  void SetEventWithParam(const std::string& ScreenName, const std::string& EventName, std::int32_t value);

  // --- dialogs
  void AskConsent();
  void ShowIPPermissionPopUp();
  void ShowRateUsPopUp();
  void ShowPopUp(const std::string& popUpName, const std::string& heading,
                 const std::string& positiveButtonText, const std::string& negativeButtonText,
                 const std::string& instruction, std::shared_ptr<const cs::Sprite> image);
  void SetConsent(bool _consent);
  void IPPermissionResult(bool permission);
  void ShowConsentPopup() {}  // nothing follows a No on the age question in this game

  // --- internal steps, public for the tests that walk them
  void InitializeAds();
  void InitializeAdmob();
  cs::Routine StartRequesting();
  void RequestInterstitial(std::shared_ptr<cs::ads::InterstitialAd>& slot, const std::string& unitId,
                           const char* slotName);
  void Interstitial_OnAdLoaded();
  void Interstitial_OnAdClosed();
  bool HasInterstitial(const std::shared_ptr<cs::ads::InterstitialAd>& slot);
  void ShowAdmobInterstetials(const std::shared_ptr<cs::ads::InterstitialAd>& slot);
  cs::GameObject* ShowAdLoader();
  void RequestRewardedVideo();
  void RewardBasedVideo_OnAdRewarded(const cs::ads::Reward& reward);

 private:
  void InitializeAnalytics();
  void ShowImmediate(const std::shared_ptr<cs::ads::InterstitialAd>& slot);
  using Loader = cs::Ref<cs::GameObject>;
  void ShowDelayed(const std::shared_ptr<cs::ads::InterstitialAd>& slot,
                   cs::Routine (AdsManager::*sequence)(Loader));
  cs::Routine ShowAdAfterLoader(std::shared_ptr<cs::ads::InterstitialAd>& slot, Loader loader);
  cs::Routine ShowPauseAd(Loader loader) { return ShowAdAfterLoader(onPauseInterstitial, loader); }
  cs::Routine ShowFailAd(Loader loader) { return ShowAdAfterLoader(onGameFailInterstitial, loader); }
  cs::Routine ShowCompleteAd(Loader loader) { return ShowAdAfterLoader(onGameCompleteInterstitial, loader); }
  cs::Routine ShowMoreGamesAd(Loader loader) { return ShowAdAfterLoader(onMoreGamesInterstitial, loader); }
  cs::Routine ShowExitAd(Loader loader) { return ShowAdAfterLoader(onExitInterstitial, loader); }
  cs::Routine ShowSettingsAd(Loader loader) { return ShowAdAfterLoader(onSettingsInterstitial, loader); }
  std::unique_ptr<cs::ads::BannerView> RequestBanner(const std::string& unitId, cs::ads::AdSize size,
                                                     cs::ads::AdPosition position, const char* name,
                                                     std::optional<cs::ads::AdRequest>& request);
  cs::ads::AdRequest BuildRequest() const;
  const std::string& RewardedUnitId() const;
  game::DialogBox* CreateDialog();

  std::optional<cs::UIEvent<const cs::ads::Reward&>::ListenerId> rewardedRegistration_;
  std::optional<cs::UIEvent<const std::string&>::ListenerId> testSuiteRegistration_;
};

}  // namespace game
