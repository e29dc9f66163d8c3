/*
 * Keeps the list of live ad objects and drives their load and show states. A load marks the unit
 * as loading and tells the back end, which answers through Fill or Fail; Show then moves a loaded
 * full-screen ad into showing_, where it stays until CloseShowing or its destruction.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace cs::ads {

// The video registers itself while being built, so units_ must stay declared before
// rewardedVideo_.
AdNetwork::AdNetwork() : rewardedVideo_(std::make_unique<RewardBasedVideoAd>(*this)) {}

AdNetwork::~AdNetwork() {
  // Destroyed first, while units_ can still take its Unregister call.
  rewardedVideo_.reset();
  // Ad objects that outlive the network stay usable; their loads simply never fill.
  for (AdUnit* unit : units_) unit->network_ = nullptr;
}

AdNetwork* AdNetwork::Current() {
  auto* engine = Engine::Instance();
  return engine ? engine->GetSystem<AdNetwork>() : nullptr;
}

void AdNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

std::vector<BannerView*> AdNetwork::BannersOnScreen() const {
  std::vector<BannerView*> out;
  for (AdUnit* unit : units_)
    if (auto* banner = dynamic_cast<BannerView*>(unit); banner && banner->OnScreen()) out.push_back(banner);
  return out;
}

float AdNetwork::BannerUnitPixels() {
  return Canvas::ScreenSize().y / kBannerReferenceHeight;
}

std::vector<Rect> AdNetwork::BannerScreenRects() const {
  glm::vec2 screen = Canvas::ScreenSize();
  float unit = BannerUnitPixels();
  std::vector<Rect> out;
  for (BannerView* banner : BannersOnScreen()) {
    glm::vec2 size = glm::vec2(banner->size().width, banner->size().height) * unit;
    glm::vec2 anchor = AnchorOf(banner->position());
    // The same anchor is used on screen and ad: in a 1920x1080 window a unit is 1.5 pixels, so a
    // 320x50 banner at Top covers 480x75 from corner (720, 1005).
    glm::vec2 corner = anchor * screen - anchor * size;
    out.push_back({corner.x, corner.y, size.x, size.y});
  }
  return out;
}

void AdNetwork::OpenMediationTestSuite(const std::string& appId) {
  Log::Info("ads: mediation test suite opened for " + appId);
  mediationTestSuiteOpen_ = true;
}

void AdNetwork::DismissMediationTestSuite() {
  if (!mediationTestSuiteOpen_) return;
  mediationTestSuiteOpen_ = false;
  OnMediationTestSuiteDismissed.Invoke(appId_);
}

void AdNetwork::Register(AdUnit& unit) {
  unit.network_ = this;
  units_.push_back(&unit);
}

void AdNetwork::Unregister(AdUnit& unit) {
  std::erase(units_, &unit);
  // A unit destroyed while on screen frees the slot without an OnAdClosed event.
  if (showing_ == &unit) showing_ = nullptr;
  unit.network_ = nullptr;
}

void AdNetwork::Load(AdUnit& unit, const AdRequest&) {
  // A new load replaces what the object held.
  unit.loaded_ = false;
  unit.loading_ = true;
  // Called after the flags are set, so a back end may fill or fail the load right here.
  OnLoadRequested(unit);
}

void AdNetwork::Show(AdUnit& unit) {
  if (!unit.loaded_ || unit.format_ == AdUnit::Format::Banner) return;
  if (showing_) {
    Log::Warning("ads: " + unit.name_ + " not shown, " + showing_->name_ + " is on screen");
    return;
  }
  unit.loaded_ = false;  // a full-screen ad plays once per load
  showing_ = &unit;
  unit.OnAdOpening.Invoke();
}

void AdNetwork::Fill(AdUnit& unit) {
  // Only a pending load can be filled, so a second or late outcome is ignored.
  if (!unit.loading_) return;
  unit.loading_ = false;
  unit.loaded_ = true;
  unit.OnAdLoaded.Invoke();
}

void AdNetwork::Fail(AdUnit& unit, const std::string& reason) {
  if (!unit.loading_) return;
  unit.loading_ = false;
  unit.OnAdFailedToLoad.Invoke(reason);
}

void AdNetwork::CloseShowing() {
  // The slot is emptied before the event, so a handler can show another ad at once.
  AdUnit* unit = std::exchange(showing_, nullptr);
  if (unit) unit->OnAdClosed.Invoke();
}

void AdNetwork::RewardShowing(const Reward& reward) {
  // The reward has to come before CloseShowing, which empties the slot this test reads.
  if (RewardedVideoShowing()) rewardedVideo_->OnAdRewarded.Invoke(reward);
}

}  // namespace cs::ads
