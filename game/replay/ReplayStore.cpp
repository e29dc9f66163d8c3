/*
 * Keeps one replay file per level and decides which run stays in it. Load puts a file through
 * decoding, then the level, content and plausibility checks, and the first failure sets the reason
 * for the log. SaveIfBest goes through Load as well, so a bad file is moved out of the way before
 * a new run is written.
 */
#include "game/replay/ReplayStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/GameContent.h"

namespace game {

std::filesystem::path ReplayStore::FileFor(int level) {
  auto* prefs = cs::PrefsStore::Instance();
  if (!prefs) return {};
  return prefs->file().parent_path() / ("replay-" + std::to_string(level) + ".bin");
}

std::optional<Replay> ReplayStore::Load(int level) {
  std::filesystem::path file = FileFor(level);
  std::error_code ec;
  // No store or no file is the ordinary case and returns without a log line.
  if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  std::optional<Replay> replay;
  if (auto bytes = cs::ReadWholeFile(file, error)) replay = Replay::Decode(*bytes, error);
  if (replay && replay->level != level) {
    error = "it is of level " + std::to_string(replay->level);
    replay.reset();
  }
  const GameContent* content = GameContent::Current();
  if (replay && content && replay->contentHash != content->contentHash) {
    error = "it was recorded with other level content";
    replay.reset();
  }
  // Levels count from 1 and the list from 0, so level 1 reads levels[0]. A level outside the list
  // skips this check.
  if (replay && content && level >= 1 && static_cast<std::size_t>(level) <= content->levels.size()) {
    if (auto impossible = replay->Impossible(content->levels[static_cast<std::size_t>(level - 1)].time,
                                             content->cars.size())) {
      error = "impossible: " + *impossible;
      replay.reset();
    }
  }
  if (replay) return replay;
  std::string moveError;
  auto aside = cs::MoveFileAside(file, moveError);
  cs::Log::Warning("replay '" + file.string() + "' refused (" + error + "); " +
                   (aside ? "kept as '" + aside->string() + "'" : "left in place: " + moveError));
  return std::nullopt;
}

bool ReplayStore::SaveIfBest(const Replay& run) {
  std::filesystem::path file = FileFor(run.level);
  if (file.empty()) return false;
  std::error_code ec;
  if (auto best = Load(run.level)) {
    // A tie keeps the older run.
    if (best->timeLeft >= run.timeLeft) return false;
  } else if (std::filesystem::exists(file, ec)) {
    return false;  // refused but not moved aside: it is not written over
  }
  std::string error;
  if (!cs::WriteFileDurably(file, run.Encode(), error)) {
    cs::Log::Error("could not save the replay of level " + std::to_string(run.level) + " (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace game
