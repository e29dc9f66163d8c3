// The level clocks, measured: each level driven by the bot (a clean quick run) and by the careful
// driver (a careful first try by hand), headless, from the start signal to the park; printed with
// the level's limit, the grade each run earns against it, and the limit the two times suggest
// (the careful run in the middle grade, the bot's in the top one). Re-measure after changing a level:
//
//   level_clocks [--content DIR] [LEVEL...]     (every level when none is named)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BackEnds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/bot/AutoPilot.h"
#include "game/common/Grade.h"
#include "game/common/SceneNames.h"
#include "game/content/GameContent.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "tests/support/CarefulDriver.h"

namespace {

struct Measured {
  bool parked = false;
  float seconds = 0.0f;  // from the start signal to the park
  float limit = 0.0f;
  std::string name;
};

// One run of `level` on a fresh store, by the bot or the careful driver.
Measured Drive(const std::filesystem::path& dataDir, const std::string& content, int level, bool bot) {
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  cs::Engine engine;
  GameSetup setup;
  setup.dataDir = dataDir;
  setup.contentDir = content;
  ChooseBackEnds(engine, setup, AdBackEnd::None);
  std::string error;
  if (!InstallGame(engine, setup, error)) {
    std::fprintf(stderr, "level_clocks: %s\n", error.c_str());
    std::exit(1);
  }
  cs::PlayerPrefs::SetInt("Mode", 1);
  cs::PlayerPrefs::SetInt("SelectedLevel", level);
  cs::PlayerPrefs::SetInt("CurrentLevel", level);
  cs::PlayerPrefs::SetInt("CarRecommended", 1);
  cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);
  engine.LoadScene(kGamePlayScene);
  engine.Step();
  engine.Step();
  game::SetAutoplay(bot);
  if (!bot) cs::GameObject::Create("CarefulDriver")->AddComponent<game::test::CarefulDriver>();
  auto* gm = game::GameManager::instance;
  engine.RunUntil([&] { return gm->isGameStarted; }, 30.0);
  Measured m;
  m.limit = gm->currlevel->time;
  m.name = game::GameContent::Current()->levels[static_cast<std::size_t>(level - 1)].name;
  engine.RunUntil([&] { return gm->isGameComplete || gm->isGameOver; }, 600.0);
  m.parked = gm->isGameComplete;
  m.seconds = m.limit - gm->currentTime;
  game::SetAutoplay(false);
  return m;
}

std::string Cell(const Measured& m, float limit) {
  if (!m.parked) return "failed";
  char s[32];
  if (m.seconds >= limit)
    std::snprintf(s, sizeof s, "%.1f s  out", m.seconds);
  else
    std::snprintf(s, sizeof s, "%.1f s  %d*", m.seconds, game::Grade::StarsFor(limit - m.seconds, limit));
  return s;
}

// The round limit that puts the careful run well inside the middle grade (about 62 % of the limit
// used) while the bot's stays in the top grade; 0 when no limit does both.
float Suggest(float bot, float careful) {
  for (float limit = std::round(careful / 0.62f / 5.0f) * 5.0f; limit >= 10.0f; limit -= 5.0f) {
    bool middle = careful > limit * 0.55f && careful < limit * 0.7f;
    if (middle && bot < limit * 0.45f) return limit;
    if (careful >= limit * 0.7f) break;
  }
  return 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
  cs::Log::SetQuiet(true);
  cs::Canvas::SetScreenSize(1280, 720);
  std::string content = std::string(CURBSIDE_SOURCE_DIR) + "/content";
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
      content = argv[++i];
    else if (int n = std::atoi(argv[i]); n >= 1 && n <= 10)
      levels.push_back(n);
    else {
      std::fprintf(stderr, "usage: level_clocks [--content DIR] [LEVEL...]\n");
      return 2;
    }
  }
  if (levels.empty())
    for (int n = 1; n <= 10; ++n) levels.push_back(n);
  auto dataDir = std::filesystem::temp_directory_path() / ("curbside-clocks-" + std::to_string(getpid()));
  std::printf("%-5s %-18s %6s  %-14s %-14s %s\n", "level", "name", "limit", "bot", "careful", "suggested");
  int unparked = 0;
  for (int level : levels) {
    Measured bot = Drive(dataDir, content, level, true);
    Measured careful = Drive(dataDir, content, level, false);
    unparked += !bot.parked + !careful.parked;
    float suggested = bot.parked && careful.parked ? Suggest(bot.seconds, careful.seconds) : 0.0f;
    std::printf("%-5d %-18s %5.0fs  %-14s %-14s %s\n", level, bot.name.c_str(), bot.limit,
                Cell(bot, bot.limit).c_str(), Cell(careful, bot.limit).c_str(),
                suggested > 0.0f ? (std::to_string(static_cast<int>(suggested)) + " s").c_str() : "none");
  }
  std::filesystem::remove_all(dataDir);
  return unparked ? 1 : 0;
}
