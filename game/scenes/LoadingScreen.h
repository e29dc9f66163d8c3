#pragma once
#include "game/ads/AdsManager.h"

namespace cs {
class GameObject;
}

namespace game {

// A full-screen loading panel under `parent` with its bar and percent label, driven by a Loading
// component on the returned object; nothing loads until its LoadScene is called (or, in the start
// scene, until it starts).
cs::GameObject* BuildLoadingScreen(cs::GameObject* parent);

// The template the ad manager uses to change scenes.
LoadingPrefab LoadingScreenPrefab();

}  // namespace game
