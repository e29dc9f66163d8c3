#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Signal.h"
#include "engine/ui/Rect.h"
#include "sdk/ads/AdUnit.h"

namespace cs::ads {

// The ad network behind the ad objects: it decides when a load fills or fails, and presents
// full-screen ads one at a time. Back ends: the desktop network (ads drawn over the game) and
// the scripted one (tests and automation).
class AdNetwork : public EngineSystem {
 public:
  AdNetwork();
  ~AdNetwork() override;

  // The engine's ad network, or null when the game runs without ads.
  static AdNetwork* Current();

  void Initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  RewardBasedVideoAd& rewardedVideo() { return *rewardedVideo_; }
  const std::vector<AdUnit*>& units() const { return units_; }
  // The full-screen ad on screen, or null.
  AdUnit* showing() const { return showing_; }
  bool RewardedVideoShowing() const { return showing_ && showing_ == rewardedVideo_.get(); }
  std::vector<BannerView*> BannersOnScreen() const;
  // The window pixels the banners on screen cover (origin lower-left, y up), so the game can keep
  // its own information out of them. A banner unit is 1/720 of the window's height, as the
  // desktop network draws them.
  std::vector<Rect> BannerScreenRects() const;
  static constexpr float kBannerReferenceHeight = 720.0f;
  static float BannerUnitPixels();

  virtual void OpenMediationTestSuite(const std::string& appId);
  bool mediationTestSuiteOpen() const { return mediationTestSuiteOpen_; }
  void DismissMediationTestSuite();
  Signal<const std::string&> OnMediationTestSuiteDismissed;

  // Load outcomes, and the end of a full-screen ad: the back ends call these.
  void Fill(AdUnit& unit);
  void Fail(AdUnit& unit, const std::string& reason);
  void CloseShowing();
  // Pays the rewarded video on screen; nothing when something else is showing.
  void RewardShowing(const Reward& reward);

 protected:
  // A load has started; the back end fills or fails it later.
  virtual void OnLoadRequested(AdUnit&) {}

 private:
  friend class AdUnit;
  void Register(AdUnit& unit);
  void Unregister(AdUnit& unit);
  void Load(AdUnit& unit, const AdRequest& request);
  void Show(AdUnit& unit);

  std::vector<AdUnit*> units_;
  std::unique_ptr<RewardBasedVideoAd> rewardedVideo_;
  AdUnit* showing_ = nullptr;
  std::string appId_;
  bool initialized_ = false;
  bool mediationTestSuiteOpen_ = false;
};

}  // namespace cs::ads
