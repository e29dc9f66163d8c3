/*
 * Keeps scores and achievements in two maps that mirror one JSON file. Load fills them once, from
 * the constructor, and an exception on the way leads to one recovery path that empties both maps
 * and moves the file aside. Later changes go into a map first and then through Save, which writes
 * both maps out whole. Score lists stay sorted from highest to lowest, which Load and AddScore
 * both see to.
 */
#include "sdk/gameservices/LocalProfile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

using nlohmann::json;

namespace cs::gameservices {

namespace {

constexpr int kFormat = 1;

// A score or a step count as the file has it, refused (as a damaged file is) when it is not a
// whole number of the type: converting one that is out of range would be undefined.
std::int64_t WholeNumber(const json& value, std::int64_t min, std::int64_t max) {
  // The parser stores whole numbers without a minus sign as unsigned, and that branch compares
  // with max alone, so min must not be above 0. For steps, 2147483648 fails the first test, -1
  // fails the second against min 0, and 1.5 is neither kind and is refused.
  bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(max)
              : value.is_number_integer()
                  ? value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max
                  : false;
  if (!fits)
    throw std::runtime_error("not a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                             ": " + value.dump());
  return value.is_number_unsigned() ? std::int64_t(value.get<std::uint64_t>()) : value.get<std::int64_t>();
}

}  // namespace

LocalProfile::LocalProfile(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void LocalProfile::Load() {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling symbolic link does not pass for a
  // first run without a file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
  std::string why;
  try {
    auto text = ReadWholeFile(file_, why);
    if (!text) throw std::runtime_error(why);
    json doc = json::parse(*text);
    // Compared as JSON: reading it into an int first would be undefined for 1e99 and would take 1.5 for 1.
    if (!doc.is_object() || doc.value("format", json()) != kFormat)
      throw std::runtime_error("unknown format");
    for (auto& [id, list] : doc.at("leaderboards").items()) {
      auto& scores = scores_[id];
      for (auto& s : list)
        scores.push_back(WholeNumber(s, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()));
      // AddScore finds its place by binary search, which needs this order whatever the file holds.
      std::sort(scores.begin(), scores.end(), std::greater<>());
      if (scores.size() > kScoresKept) scores.resize(kScoresKept);
    }
    for (auto& [id, a] : doc.at("achievements").items())
      achievements_[id] = {int(WholeNumber(a.at("steps"), 0, std::numeric_limits<int>::max())),
                           a.at("unlocked").get<bool>()};
    return;
  } catch (const std::exception& e) {
    why = e.what();
  }
  // The exception may have come halfway through, so entries already read are dropped too.
  scores_.clear();
  achievements_.clear();
  std::string moveError;
  auto aside = MoveFileAside(file_, moveError);
  if (!aside) {
    writable_ = false;
    Log::Error("game services profile '" + file_.string() + "' could not be read (" + why + ") and " +
               moveError + "; this run starts empty and will not write over it");
  } else {
    Log::Error("game services profile '" + file_.string() + "' could not be read (" + why +
               "); kept it as '" + aside->string() + "' and starting empty");
  }
}

bool LocalProfile::Save() const {
  if (!writable_) return false;
  json doc = {{"format", kFormat}, {"leaderboards", json::object()}, {"achievements", json::object()}};
  for (auto& [id, scores] : scores_) doc["leaderboards"][id] = scores;
  for (auto& [id, a] : achievements_)
    doc["achievements"][id] = {{"steps", a.steps}, {"unlocked", a.unlocked}};
  std::string error;
  if (WriteFileDurably(file_, doc.dump(1) + "\n", error)) return true;
  Log::Error("could not write the game services profile '" + file_.string() + "': " + error);
  return false;
}

const std::vector<std::int64_t>& LocalProfile::Scores(const std::string& leaderboardId) const {
  // The method returns a reference, so an unknown leaderboard needs an empty list that outlives
  // the call.
  static const std::vector<std::int64_t> none;
  auto it = scores_.find(leaderboardId);
  return it == scores_.end() ? none : it->second;
}

LocalProfile::Achievement LocalProfile::GetAchievement(const std::string& achievementId) const {
  auto it = achievements_.find(achievementId);
  return it == achievements_.end() ? Achievement{} : it->second;
}

bool LocalProfile::AddScore(const std::string& leaderboardId, std::int64_t score) {
  auto& scores = scores_[leaderboardId];
  // An equal score goes after those already there: 30 added to 50, 30, 10 lands at index 2. When
  // the list is full, a score below all the others is inserted last and cut off again by the
  // resize.
  scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
  if (scores.size() > kScoresKept) scores.resize(kScoresKept);
  return Save();
}

bool LocalProfile::SetAchievement(const std::string& achievementId, Achievement state) {
  achievements_[achievementId] = state;
  return Save();
}

}  // namespace cs::gameservices
