#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdsSettings.h"
#include "sdk/ads/AdUnit.h"

namespace game {

// The ten moments at which the game may show an interstitial, in the order they are requested.
enum class Placement {
  Loading,
  Home,
  Next,
  Replay,
  Pause,
  GameFail,
  GameComplete,
  MoreGames,
  Exit,
  Settings
};
inline constexpr std::size_t kPlacements = 10;

// One interstitial: its unit in the settings, its name on the network, and whether it waits
// behind the overlay before it shows.
struct InterstitialSlot {
  const char* name;
  std::string AdsSettings::*unitId;
  bool afterLoader;
  std::shared_ptr<cs::ads::InterstitialAd> ad;
};

inline std::array<InterstitialSlot, kPlacements> InterstitialTable() {
  using S = AdsSettings;
  return {{
      {"onLoadingInterstitial", &S::onLoadingInterstitialId, false, nullptr},
      {"onHomeInterstitial", &S::onHomeInterstitialId, false, nullptr},
      {"onNextInterstitial", &S::onNextInterstitialId, false, nullptr},
      {"onReplayInterstitial", &S::onReplayInterstitialId, false, nullptr},
      {"onPauseInterstitial", &S::onPauseInterstitialId, true, nullptr},
      {"onGameFailInterstitial", &S::onGameFailInterstitialId, true, nullptr},
      {"onGameCompleteInterstitial", &S::onGameCompleteInterstitialId, true, nullptr},
      {"onMoreGamesInterstitial", &S::onMoreGamesInterstitialId, true, nullptr},
      {"onExitInterstitial", &S::onExitInterstitialId, true, nullptr},
      {"onSettingsInterstitial", &S::onSettingsInterstitialId, true, nullptr},
  }};
}

enum class Banner { Menu, Rect, TopLeft, TopRight };
inline constexpr std::size_t kBanners = 4;

// One banner: its unit in the settings, size and corner, its name on the network, and the view
// once requested.
struct BannerSlot {
  const char* name;
  std::string AdsSettings::*unitId;
  cs::ads::AdSize size;
  cs::ads::AdPosition position;
  std::unique_ptr<cs::ads::BannerView> view;
  std::optional<cs::ads::AdRequest> request;
};

inline std::array<BannerSlot, kBanners> BannerTable() {
  using S = AdsSettings;
  using cs::ads::AdPosition;
  return {{
      {"menubannerView", &S::admobMenuBannerId, cs::ads::kBannerSize, AdPosition::Top, nullptr, {}},
      {"rectbannerView",
       &S::admobRectBannerId,
       cs::ads::kMediumRectangleSize,
       AdPosition::BottomLeft,
       nullptr,
       {}},
      {"topLeftbannerView", &S::admobTopLeftBannerId, cs::ads::kBannerSize, AdPosition::TopLeft, nullptr, {}},
      {"topRightbannerView",
       &S::admobTopRightBannerId,
       cs::ads::kBannerSize,
       AdPosition::TopRight,
       nullptr,
       {}},
  }};
}

}  // namespace game
