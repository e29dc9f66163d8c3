#pragma once
#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/crosspromo/CrossPromoSettings.h"

namespace game {

class MoreGameData;

// The persistent catalogue of the start scene, with its overlay templates.
MoreGameData* BuildMoreGameData(const CrossPromoSettings& settings);

// The full-screen promotion (a MoreGames_Loading), stretched over `parent`.
cs::GameObject* BuildMoreGamesInterstitial(cs::GameObject* parent);
// The banner-sized promotion along the top or the bottom edge of `parent`.
cs::GameObject* BuildMoreGamesBannerTop(cs::GameObject* parent);
cs::GameObject* BuildMoreGamesBannerBottom(cs::GameObject* parent);

// The menu showcase (a MoreGames_MainMenu): 440 x 150, placed by the caller.
cs::GameObject* BuildMoreGamesShowcase(cs::GameObject* parent);

// The pager panel "MoreGamePager" over all of `parent`, fed from the list shipped in `contentDir`.
cs::GameObject* BuildMoreGamesPager(cs::GameObject* parent, const std::filesystem::path& contentDir);
// A "More games" button (240 x 72, placed by the caller) that opens `pagerPanel`.
cs::GameObject* BuildMoreGamesButton(cs::GameObject* parent, cs::GameObject* pagerPanel);

// For the loading screens: lays the full-screen promotion over the ad manager's canvas once the
// catalogue has a game to show. Offline, or before the list has come, nothing is shown.
void ShowLoadingPromotion();
void HideLoadingPromotion();

}  // namespace game
