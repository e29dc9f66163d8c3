#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/ads/AdNetwork.h"

namespace cs {
class GameObject;
class Text;
}  // namespace cs

namespace cs::ads {

// The desktop stand-in of the ad network. Every load fills after a short real-time delay, and the
// ads are test ads drawn over the game on a canvas of their own: banners at their size and
// place, an interstitial with a close button, a rewarded video with a countdown that pays only
// when it runs out and may be closed before.
class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr int kSortingOrder = 30000;  // above every canvas of the game

  double fillDelay = 1.0;     // real seconds from a load to its fill
  double videoSeconds = 5.0;  // length of the test rewarded video
  Reward videoReward{"coins", 10};

  void BeginFrame() override;       // fills what is due, runs the video's clock
  void AfterLateUpdate() override;  // brings the drawn ads in line with what is on screen

  // The canvas object the ads are drawn on (null before the first frame).
  GameObject* overlay() const { return overlay_.get(); }
  // Whole seconds left of the rewarded video on screen, 0 once it has paid.
  int VideoSecondsLeft() const;

 protected:
  void OnLoadRequested(AdUnit& unit) override;

 private:
  struct PendingFill {
    AdUnit* unit;
    double due;
  };
  void BuildBanner(BannerView& banner);
  void BuildFullScreen(AdUnit& unit);
  void BuildTestSuite();

  std::vector<PendingFill> pending_;
  Ref<GameObject> overlay_;
  std::map<const AdUnit*, Ref<GameObject>> drawn_;  // banners and the full-screen ad
  Ref<GameObject> testSuite_;
  Ref<Text> countdown_;
  const AdUnit* lastShowing_ = nullptr;
  double shownAt_ = 0;
  bool videoPaid_ = false;
};

}  // namespace cs::ads
