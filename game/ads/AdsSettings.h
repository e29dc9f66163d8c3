#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// The ad manager's settings, from the "ads" section of content/config.json. The names are the
// manager's field names.
struct AdsSettings {
  bool TestMode = false;             // use the network's test unit ids instead of ours
  bool TestDevice = false;           // register testDeviceId with every ad request
  bool isPlayerPrefsDelete = false;  // the reset switch: wipe every saved value at start

  std::string admobAppId;
  std::string admobMenuBannerId, admobRectBannerId, admobTopLeftBannerId, admobTopRightBannerId;
  std::string onLoadingInterstitialId, onHomeInterstitialId, onNextInterstitialId, onReplayInterstitialId,
      onPauseInterstitialId, onGameFailInterstitialId, onGameCompleteInterstitialId,
      onMoreGamesInterstitialId, onExitInterstitialId, onSettingsInterstitialId;
  std::string admobRewardBasedVideoAdId;

  std::string testBannerUnitId, testInterstitialUnitId, testRewardedVideoUnitId;
  std::string testDeviceId;  // 32 hexadecimal digits

  std::string adsDataUrl;  // where the remote AdsData.xml lives; empty: not fetched
  std::string storeUrl;    // the store's web root; the rate-us dialog opens the game's page under it

  // Reads the "ads" object; a missing or mistyped field is a ContentError naming it.
  static AdsSettings FromJson(const nlohmann::json& ads, const std::string& file);
  // Reads config.json in the content folder.
  static AdsSettings Load(const std::filesystem::path& contentDir);
};

}  // namespace game
