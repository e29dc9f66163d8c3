#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace cs::gameservices {

// How the client is set up before sign-in.
struct ClientConfiguration {
  bool showSignInOverlay = true;  // the sign-in shows itself to the player
  static ClientConfiguration Default() { return {}; }
};

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

struct LeaderboardScore {
  std::string userName;
  std::int64_t value = 0;
  int rank = 0;  // from 1
};

// The answer to a score request. `valid` is false when the request could not be served
// (signed out, unknown leaderboard).
struct LeaderboardScoreData {
  bool valid = false;
  std::string leaderboardId;
  std::vector<LeaderboardScore> scores;  // the rows asked for
  LeaderboardScore playerScore;          // the signed-in player's row; rank 0 when they have none
};

using Completion = std::function<void(bool success)>;

// The game-services platform: sign-in, achievements, leaderboards and their own screens. A platform
// binding implements it; the desktop keeps a local profile (LocalGameServices). Completions run
// on the main loop when the platform reports, never inside the call that asked.
class GameServices : public EngineSystem {
 public:
  ~GameServices() override;

  // The engine's game-services system, or null when the game runs without one.
  static GameServices* Current();
  // The platform made active by Activate (the one the game's social calls reach), or null.
  static GameServices* Active() { return active_; }
  void Activate() { active_ = this; }

  virtual void InitializeInstance(const ClientConfiguration& configuration) = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  virtual void SetDefaultLeaderboardForUI(const std::string& leaderboardId) = 0;

  virtual bool IsAuthenticated() const = 0;
  virtual std::string UserName() const = 0;
  virtual void Authenticate(Completion done) = 0;
  virtual void SignOut() = 0;

  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;  // opens on the default leaderboard

  virtual void ReportProgress(const std::string& achievementId, double percent, Completion done) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int steps, Completion done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) = 0;
  virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                          LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                          std::function<void(const LeaderboardScoreData&)> done) = 0;

 private:
  static GameServices* active_;
};

}  // namespace cs::gameservices
