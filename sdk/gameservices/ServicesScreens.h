#pragma once
#include <string>
#include <vector>

#include "sdk/gameservices/GameServices.h"

namespace cs {
class Button;
class GameObject;
}  // namespace cs

namespace cs::gameservices {

// The desktop service's own screens, each a root with its own canvas above the game's, and a
// shade that takes the presses meant for the game below.
struct ServicesScreen {
  GameObject* root = nullptr;
  Button* closeButton = nullptr;  // the sign-in overlay's Cancel, the screens' Close
};

ServicesScreen BuildSignInOverlay(const std::string& playerName);

ServicesScreen BuildLeaderboardScreen(const std::string& title, const std::vector<LeaderboardScore>& rows);

struct AchievementRow {
  std::string title;
  int steps = 0;
  int totalSteps = 0;
  bool unlocked = false;
};
ServicesScreen BuildAchievementsScreen(const std::vector<AchievementRow>& rows);

}  // namespace cs::gameservices
