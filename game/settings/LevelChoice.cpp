/*
 * Setters store whatever they are given; the getters do the checking, bringing an out-of-range
 * number back into range and logging it. The stored value is not corrected, so a bad one is logged
 * again on each read until a setter replaces it. Level bounds come from Count() at the time of the
 * call, so they follow the content then current.
 */
#include "game/settings/LevelChoice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/GameContent.h"

namespace game {
namespace {

constexpr const char* kModeKey = "Mode";  // stored 1 for levels, 2 for endless
constexpr const char* kSelectedKey = "SelectedLevel";
constexpr const char* kUnlockedKey = "CurrentLevel";

void OutOfRange(const char* key, int value, const std::string& used) {
  cs::Log::Warning(std::string("saved ") + key + " " + std::to_string(value) + " is out of range; using " +
                   used);
}

// A saved number outside low..high plays the nearest one there is, rather than nothing.
int Clamped(const char* key, int value, int low, int high) {
  if (value >= low && value <= high) return value;
  int clamped = value < low ? low : high;
  OutOfRange(key, value, std::to_string(clamped));
  return clamped;
}

}  // namespace

// An empty level list is treated like absent content; a count of 0 would leave Clamped a range of
// 1..0.
int LevelChoice::Count() {
  const GameContent* content = GameContent::Current();
  return content && !content->levels.empty() ? static_cast<int>(content->levels.size())
                                             : Constants::kLevelCount;
}

GameMode LevelChoice::Mode() {
  int stored = cs::PlayerPrefs::GetInt(kModeKey, 1);
  if (stored != 1 && stored != 2) OutOfRange(kModeKey, stored, "1 (levels)");
  return stored == 2 ? GameMode::Endless : GameMode::Normal;
}

void LevelChoice::SetMode(GameMode mode) {
  cs::PlayerPrefs::SetInt(kModeKey, mode == GameMode::Endless ? 2 : 1);
}

int LevelChoice::Selected() {
  return Clamped(kSelectedKey, cs::PlayerPrefs::GetInt(kSelectedKey, 1), 1, Count());
}

void LevelChoice::Select(int level) {
  cs::PlayerPrefs::SetInt(kSelectedKey, level);
}

// With ten levels a stored 11 stands, 12 reads as 11 and 0 as 1.
int LevelChoice::Unlocked() {
  return Clamped(kUnlockedKey, cs::PlayerPrefs::GetInt(kUnlockedKey, 1), 1, Count() + 1);
}

void LevelChoice::SetUnlocked(int level) {
  cs::PlayerPrefs::SetInt(kUnlockedKey, level);
}

}  // namespace game
