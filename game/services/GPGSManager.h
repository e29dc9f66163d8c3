#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace cs {
class Text;
namespace gameservices {
class GameServices;
}
}  // namespace cs

namespace game {

// The persistent link to the game services: sign-in, the leaderboard, achievements and the
// services' own screens. Each operation stands alone and is reached from controls in the scenes;
// those that need a signed-in player only log when there is none.
class GPGSManager : public cs::Component {
 public:
  static GPGSManager* Instance;

  bool mAuthenticating = false;

  void Awake() override;
  void OnDestroy() override;

  bool Authenticated() const;
  void Login();
  void SignOut();
  void ShowAchievementsUI();
  void ShowLeaderboardUI();
  void UnlockAchievement(const std::string& achievementId);
  void UnlockAchievement(const std::string& achievementId, std::int32_t steps);
  void LeaderBoardScore(std::int32_t score, const std::string& leaderboardId);
  // Fills the labels given (any may be null) with the player's name, score and rank.
  void SetLeaderBoard(cs::Text* name, cs::Text* score, cs::Text* rank);

 private:
  void ShowScreen(void (cs::gameservices::GameServices::*open)());
};

}  // namespace game
