#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/gameservices/Catalogue.h"
#include "sdk/gameservices/GameServices.h"
#include "sdk/gameservices/LocalProfile.h"

namespace cs {
class GameObject;
}

namespace cs::gameservices {

// Desktop game services: one local player, signed in through an overlay that names the profile
// and can be cancelled; scores and achievements kept in a profile file in the data directory;
// leaderboard and achievements screens drawn with the game's UI. Requests for ids the catalogue
// does not list fail, as they would on a real service.
class LocalGameServices : public GameServices {
 public:
  LocalGameServices(std::filesystem::path profileFile, Catalogue catalogue);
  ~LocalGameServices() override;

  float signInSeconds = 1.5f;  // real time the overlay stays before the sign-in completes

  void InitializeInstance(const ClientConfiguration& configuration) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override {
    defaultLeaderboard_ = leaderboardId;
  }

  bool IsAuthenticated() const override { return authenticated_; }
  std::string UserName() const override { return authenticated_ ? catalogue_.playerName : std::string(); }
  void Authenticate(Completion done) override;
  void SignOut() override;

  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Completion done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) override;
  void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                  LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                  std::function<void(const LeaderboardScoreData&)> done) override;

  void BeginFrame() override;

  const LocalProfile& profile() const { return profile_; }
  const Catalogue& catalogue() const { return catalogue_; }
  // The sign-in overlay while it is up.
  GameObject* signInOverlay() const { return overlay_.get(); }

 private:
  friend class SignInOverlay;
  void FinishSignIn(bool success);
  void Report(Completion done, bool success);
  void Debug(const std::string& line) const;
  bool UpdateAchievement(const AchievementInfo& info, int steps);

  LocalProfile profile_;
  Catalogue catalogue_;
  bool initialized_ = false;
  bool showOverlay_ = true;
  bool debugLog_ = false;
  bool authenticated_ = false;
  std::string defaultLeaderboard_;
  Ref<GameObject> overlay_;
  std::vector<Completion> signInWaiting_;
  std::vector<std::function<void()>> reports_;  // completions due at the next frame
};

}  // namespace cs::gameservices
