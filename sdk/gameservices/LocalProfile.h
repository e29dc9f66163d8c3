#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cs::gameservices {

// The desktop's record of the player's scores and achievements: one JSON file in the data
// directory, rewritten whole on every change through the data folder's durable write, so a crash
// leaves the old file or the new one. A file that cannot be read is moved aside
// (`<file>.corrupt-<n>`) and the profile starts empty.
class LocalProfile {
 public:
  static constexpr std::size_t kScoresKept = 10;

  struct Achievement {
    int steps = 0;
    bool unlocked = false;
  };

  explicit LocalProfile(std::filesystem::path file);

  // Best first, at most kScoresKept.
  const std::vector<std::int64_t>& Scores(const std::string& leaderboardId) const;
  Achievement GetAchievement(const std::string& achievementId) const;

  // Each change is saved at once; false when the file could not be written (the change stays
  // in memory for this run).
  bool AddScore(const std::string& leaderboardId, std::int64_t score);
  bool SetAchievement(const std::string& achievementId, Achievement state);

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  bool Save() const;

  std::filesystem::path file_;
  std::map<std::string, std::vector<std::int64_t>> scores_;
  std::map<std::string, Achievement> achievements_;
  bool writable_ = true;  // false when an unreadable file could not be moved out of the way
};

}  // namespace cs::gameservices
