#pragma once
#include "engine/core/GameObject.h"
#include "game/ads/AdsSettings.h"

namespace game {

class AdsManager;

// The waiting overlay shown before a delayed interstitial: a shade and a line of text.
cs::GameObject* BuildAdLoader(cs::GameObject* parent);
// The two-button dialog, its fields wired to its own heading, body, picture, buttons and last line.
cs::GameObject* BuildDialogBox(cs::GameObject* parent);
// The persistent ad objects of the start scene: the manager with its settings and templates,
// and the remote configuration loader. `Loading` is the caller's to set.
AdsManager* BuildAdsManager(const AdsSettings& settings);

}  // namespace game
