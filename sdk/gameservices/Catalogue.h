#pragma once
#include <string>
#include <vector>

namespace cs::gameservices {

// What the game has registered with the service: its leaderboards and achievements.
struct LeaderboardInfo {
  std::string id;
  std::string title;
};

struct AchievementInfo {
  std::string id;
  std::string title;
  int totalSteps = 0;  // 0: unlocked in one go; otherwise incremental, unlocked at this many steps
};

struct Catalogue {
  std::string playerName;  // the local profile's name
  std::vector<LeaderboardInfo> leaderboards;
  std::vector<AchievementInfo> achievements;

  const LeaderboardInfo* FindLeaderboard(const std::string& id) const;
  const AchievementInfo* FindAchievement(const std::string& id) const;
};

}  // namespace cs::gameservices
