// Writes every store of the data folder over and over, through the game's own classes and under
// the folder's lock as the game takes it: the preferences, a replay for each level (each one better
// than the last, so it is always replaced), the game-services profile and the analytics file. It
// is the process tests/stress/kill_saves.sh shoots; at its start it checks that what the last one
// left loads, and says so:
//
//   store_writer DATA_DIR [CONTENT_DIR]
// Exit status 3 when a store it found could not be loaded or a temporary was left.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/GameContent.h"
#include "game/replay/ReplayStore.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "sdk/gameservices/LocalProfile.h"

namespace {

namespace fs = std::filesystem;

bool AnyTemporary(const fs::path& dir) {
  for (auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_writer DATA_DIR [CONTENT_DIR]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const fs::path content = argc > 2 ? fs::path(argv[2]) : fs::path(CURBSIDE_SOURCE_DIR) / "content";
  cs::Log::SetQuiet(true);
  cs::LogCapture damage;  // every store logs one line when what it finds cannot be used
  std::string error;
  auto lock = cs::DataFolderLock::Take(dir, error);
  if (!lock) {
    std::fprintf(stderr, "store_writer: %s\n", error.c_str());
    return 2;
  }
  if (AnyTemporary(dir)) {
    std::fprintf(stderr, "store_writer: a temporary is left after the lock was taken\n");
    return 3;
  }
  game::GameContent::Install(game::GameContent::Load(content));
  const game::GameContent& levels = *game::GameContent::Current();

  cs::Engine engine;
  engine.AddSystem<cs::PrefsStore>(dir / "prefs.json");
  cs::gameservices::LocalProfile profile(dir / "gameservices.json");
  cs::JsonLinesAnalytics analytics(dir / "analytics.jsonl", "kill", 64 * 1024);
  int round = cs::PlayerPrefs::GetInt("round");
  for (std::size_t level = 1; level <= levels.levels.size(); ++level)
    (void)game::ReplayStore::Load(int(level));
  if (!damage.Lines().empty()) {
    for (const std::string& line : damage.Lines()) std::fprintf(stderr, "store_writer: %s\n", line.c_str());
    return 3;
  }
  std::printf("round %d: every store loads\n", round);
  std::fflush(stdout);

  for (;; ++round) {
    cs::PlayerPrefs::SetInt("round", round + 1);
    cs::PlayerPrefs::SetString("text", std::string(2000 + round % 500, char('a' + round % 26)));
    cs::PlayerPrefs::Save();
    // A run of one step fewer than the last on its level leaves more time: always the new best.
    std::size_t level = 1 + std::size_t(round) % levels.levels.size();
    game::Replay run;
    run.level = int(level);
    run.contentHash = levels.contentHash;
    const float limit = levels.levels[level - 1].time;
    const std::size_t most = std::size_t(limit * 40);  // four fifths of the limit, in steps
    std::size_t steps = most - std::size_t(round) / levels.levels.size() % (most / 2);
    run.steps.assign(steps, cs::DrivingAxes{0.5f, 0.0f, 0.1f, false});
    run.timeLeft = game::Replay::TimeLeft(limit, 0, steps);
    if (auto best = game::ReplayStore::Load(int(level)); best && best->timeLeft >= run.timeLeft)
      std::filesystem::remove(game::ReplayStore::FileFor(int(level)));  // the steps wrapped round
    game::ReplayStore::SaveIfBest(run);
    profile.AddScore("world", round);
    analytics.LogEvent("round", "n", round);
  }
}
