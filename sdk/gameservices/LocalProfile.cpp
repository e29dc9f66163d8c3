#include "sdk/gameservices/LocalProfile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

using nlohmann::json;

namespace cs::gameservices {

namespace {

constexpr int kFormat = 1;

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(aside, ec)) return aside;
  }
}

}  // namespace

LocalProfile::LocalProfile(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void LocalProfile::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  try {
    json doc = json::parse(text.str());
    if (!doc.is_object() || doc.value("format", 0) != kFormat) throw std::runtime_error("unknown format");
    for (auto& [id, list] : doc.at("leaderboards").items()) {
      auto& scores = scores_[id];
      for (auto& s : list) scores.push_back(s.get<std::int64_t>());
      std::sort(scores.begin(), scores.end(), std::greater<>());
      if (scores.size() > kScoresKept) scores.resize(kScoresKept);
    }
    for (auto& [id, a] : doc.at("achievements").items())
      achievements_[id] = {a.at("steps").get<int>(), a.at("unlocked").get<bool>()};
    return;
  } catch (const std::exception& e) {
    why = e.what();
  }
  scores_.clear();
  achievements_.clear();
  std::filesystem::path aside = FreeAsideName(file_);
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    writable_ = false;
    Log::Error("game services profile '" + file_.string() + "' could not be read (" + why +
               ") nor moved aside; this run starts empty and will not write over it");
  } else {
    Log::Error("game services profile '" + file_.string() + "' could not be read (" + why +
               "); kept it as '" + aside.string() + "' and starting empty");
  }
}

bool LocalProfile::Save() const {
  if (!writable_) return false;
  json doc = {{"format", kFormat}, {"leaderboards", json::object()}, {"achievements", json::object()}};
  for (auto& [id, scores] : scores_) doc["leaderboards"][id] = scores;
  for (auto& [id, a] : achievements_)
    doc["achievements"][id] = {{"steps", a.steps}, {"unlocked", a.unlocked}};
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    out.flush();
    if (!out) {
      Log::Error("could not write the game services profile '" + temp.string() + "'");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) Log::Error("could not replace the game services profile '" + file_.string() + "': " + ec.message());
  return !ec;
}

const std::vector<std::int64_t>& LocalProfile::Scores(const std::string& leaderboardId) const {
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
  scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
  if (scores.size() > kScoresKept) scores.resize(kScoresKept);
  return Save();
}

bool LocalProfile::SetAchievement(const std::string& achievementId, Achievement state) {
  achievements_[achievementId] = state;
  return Save();
}

}  // namespace cs::gameservices
