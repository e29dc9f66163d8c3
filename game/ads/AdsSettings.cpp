/*
 * Turns the "ads" section of config.json into an AdsSettings value. Load reads the file and makes
 * sure the section is there, then FromJson copies the fields one by one and checks the test device
 * id last. The file path travels along so that an error can say where the bad value stands.
 */
#include "game/ads/AdsSettings.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "game/content/JsonFields.h"

namespace game {

AdsSettings AdsSettings::FromJson(const nlohmann::json& ads, const std::string& file) {
  JsonFields f(file, "ads", ads);
  AdsSettings s;
  s.TestMode = f.Bool("TestMode", false);
  s.TestDevice = f.Bool("TestDevice", false);
  s.isPlayerPrefsDelete = f.Bool("isPlayerPrefsDelete", false);
  // Pairs each JSON name with the member it fills. The pointers lead into the local s, so the
  // table is only good inside this function. A new string setting needs a row here, or it stays
  // empty.
  std::pair<const char*, std::string*> strings[] = {
      {"admobAppId", &s.admobAppId},
      {"admobMenuBannerId", &s.admobMenuBannerId},
      {"admobRectBannerId", &s.admobRectBannerId},
      {"admobTopLeftBannerId", &s.admobTopLeftBannerId},
      {"admobTopRightBannerId", &s.admobTopRightBannerId},
      {"onLoadingInterstitialId", &s.onLoadingInterstitialId},
      {"onHomeInterstitialId", &s.onHomeInterstitialId},
      {"onNextInterstitialId", &s.onNextInterstitialId},
      {"onReplayInterstitialId", &s.onReplayInterstitialId},
      {"onPauseInterstitialId", &s.onPauseInterstitialId},
      {"onGameFailInterstitialId", &s.onGameFailInterstitialId},
      {"onGameCompleteInterstitialId", &s.onGameCompleteInterstitialId},
      {"onMoreGamesInterstitialId", &s.onMoreGamesInterstitialId},
      {"onExitInterstitialId", &s.onExitInterstitialId},
      {"onSettingsInterstitialId", &s.onSettingsInterstitialId},
      {"admobRewardBasedVideoAdId", &s.admobRewardBasedVideoAdId},
      {"testBannerUnitId", &s.testBannerUnitId},
      {"testInterstitialUnitId", &s.testInterstitialUnitId},
      {"testRewardedVideoUnitId", &s.testRewardedVideoUnitId},
      {"testDeviceId", &s.testDeviceId},
      {"storeUrl", &s.storeUrl},
  };
  for (auto& [name, field] : strings) *field = f.String(name);
  // No address means the remote settings are not fetched (desktop builds ship without one).
  if (f.Has("adsDataUrl") && ads["adsDataUrl"].is_string())
    s.adsDataUrl = ads["adsDataUrl"].get<std::string>();
  // regex_match has to cover the whole string, so 31 or 33 digits fail as well as an empty id;
  // upper and lower case both pass. The check applies even when TestDevice is off.
  if (!std::regex_match(s.testDeviceId, std::regex("[0-9A-Fa-f]{32}")))
    f.Fail("testDeviceId", "must be 32 hexadecimal digits");
  return s;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& contentDir) {
  std::string file = (contentDir / "config.json").string();
  nlohmann::json config = ReadContentFile(file);
  // Checked before the lookup below, because operator[] on a non-const object would quietly add a
  // null "ads" entry.
  if (!config.is_object() || !config.contains("ads")) throw ContentError(file + ": no \"ads\" section");
  return FromJson(config["ads"], file);
}

}  // namespace game
