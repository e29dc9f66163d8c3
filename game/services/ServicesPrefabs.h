#pragma once
#include "engine/core/GameObject.h"

namespace game {

class GPGSManager;

// The persistent game-services manager of the start scene.
GPGSManager* BuildGPGSManager();

// Menu controls, each a button of 240 x 72 placed by the caller through its RectTransform.
// Leaderboard: opens the services' leaderboard screen (signing in first when needed).
cs::GameObject* BuildLeaderboardButton(cs::GameObject* parent);
// Achievements: opens the services' achievements screen.
cs::GameObject* BuildAchievementsButton(cs::GameObject* parent);
// Post best: posts the saved endless high score to the world ranking; signed out, a press signs in
// instead, and the player presses again once signed in, as with the screens.
cs::GameObject* BuildPostScoreButton(cs::GameObject* parent);

}  // namespace game
