/*
 * Finds leaderboards and achievements by id with one shared linear search, where the first match
 * wins and an unknown id gives null.
 */
#include "sdk/gameservices/Catalogue.h"

#include <algorithm>

namespace cs::gameservices {

namespace {
template <class T>
const T* FindById(const std::vector<T>& items, const std::string& id) {
  auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
  // Points into the vector itself, so it is valid only until that vector is changed.
  return it == items.end() ? nullptr : &*it;
}
}  // namespace

const LeaderboardInfo* Catalogue::FindLeaderboard(const std::string& id) const {
  return FindById(leaderboards, id);
}

const AchievementInfo* Catalogue::FindAchievement(const std::string& id) const {
  return FindById(achievements, id);
}

}  // namespace cs::gameservices
