/*
 * Gives the ad objects their link to the network: they register on construction, pass loads and
 * shows on to it, and unregister on destruction. Without a network those calls do nothing beyond
 * remembering the request.
 */
#include "sdk/ads/AdUnit.h"

#include "sdk/ads/AdNetwork.h"

namespace cs::ads {

AdUnit::AdUnit(Format format, std::string unitId, std::string name, AdNetwork* network)
    : format_(format), unitId_(std::move(unitId)), name_(std::move(name)) {
  if (network) network->Register(*this);
}

AdUnit::~AdUnit() {
  // A network that dies first clears this pointer, so it is not called afterwards.
  if (network_) network_->Unregister(*this);
}

void AdUnit::StartLoad(const AdRequest& request) {
  lastRequest_ = request;
  if (network_) network_->Load(*this, request);
}

void AdUnit::StartShow() {
  if (network_) network_->Show(*this);
}

// The network is looked up once, here; a banner built before there is one stays without it.
BannerView::BannerView(std::string unitId, AdSize size, AdPosition position, std::string name)
    : AdUnit(Format::Banner, std::move(unitId), std::move(name), AdNetwork::Current()),
      size_(size),
      position_(position) {}

InterstitialAd::InterstitialAd(std::string unitId, std::string name)
    : AdUnit(Format::Interstitial, std::move(unitId), std::move(name), AdNetwork::Current()) {}

RewardBasedVideoAd::RewardBasedVideoAd(AdNetwork& network)
    : AdUnit(Format::RewardedVideo, "", "rewardBasedVideo", &network) {}

RewardBasedVideoAd* RewardBasedVideoAd::Instance() {
  auto* network = AdNetwork::Current();
  return network ? &network->rewardedVideo() : nullptr;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  // Set before the load starts, so the back end sees the new id when it is called.
  SetUnitId(unitId);
  StartLoad(request);
}

void MobileAds::Initialize(const std::string& appId) {
  if (auto* network = AdNetwork::Current()) network->Initialize(appId);
}

void MobileAds::OpenMediationTestSuite(const std::string& appId) {
  if (auto* network = AdNetwork::Current()) network->OpenMediationTestSuite(appId);
}

}  // namespace cs::ads
