#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "sdk/ads/AdRequest.h"

namespace cs::ads {

class AdNetwork;

// What every ad object shares: its unit id, its load state and its events. The network fills,
// fails, shows and closes it. `name` is ours, not the network's: it tells slots that share a
// unit id apart in logs and automation.
class AdUnit {
 public:
  enum class Format { Banner, Interstitial, RewardedVideo };

  virtual ~AdUnit();
  AdUnit(const AdUnit&) = delete;
  AdUnit& operator=(const AdUnit&) = delete;

  Format format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  const std::string& name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  bool loading() const { return loading_; }
  // The request of the latest load, if any.
  const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

  Signal<> OnAdLoaded;
  Signal<std::string> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;

 protected:
  // Registers with `network` (null: none; loads then never fill).
  AdUnit(Format format, std::string unitId, std::string name, AdNetwork* network);
  void StartLoad(const AdRequest& request);
  void StartShow();
  void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }

 private:
  friend class AdNetwork;
  Format format_;
  std::string unitId_;
  std::string name_;
  std::optional<AdRequest> lastRequest_;
  AdNetwork* network_ = nullptr;
  bool loaded_ = false;
  bool loading_ = false;
};

// A banner: loaded once, drawn by the network over the game while loaded and not hidden.
class BannerView : public AdUnit {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position, std::string name = "banner");

  void LoadAd(const AdRequest& request) { StartLoad(request); }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  bool visible() const { return visible_; }
  bool OnScreen() const { return visible_ && IsLoaded(); }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a fresh banner shows itself once loaded, unless hidden
};

// A full-screen ad shown once per load.
class InterstitialAd : public AdUnit {
 public:
  explicit InterstitialAd(std::string unitId, std::string name = "interstitial");

  void LoadAd(const AdRequest& request) { StartLoad(request); }
  void Show() { StartShow(); }
};

// The network's single rewarded video; its unit id comes with each load.
class RewardBasedVideoAd : public AdUnit {
 public:
  explicit RewardBasedVideoAd(AdNetwork& network);

  // The shared object of the engine's ad network, or null without one.
  static RewardBasedVideoAd* Instance();

  void LoadAd(const AdRequest& request, const std::string& unitId);
  void Show() { StartShow(); }

  Signal<const Reward&> OnAdRewarded;
};

// Start-up of the ad SDK and its mediation test tool.
struct MobileAds {
  static void Initialize(const std::string& appId);
  static void OpenMediationTestSuite(const std::string& appId);
};

}  // namespace cs::ads
