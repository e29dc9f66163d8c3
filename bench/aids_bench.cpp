// The parking aids' work for one frame, headless: the sensors against every obstacle of the
// level, the HUD bars, the beep and the thirty-two guide-line dashes, with the car near the bay
// (the lines up) in level 1 and backing in between the parked cars of level 10.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/BackEnds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/aids/ParkingAids.h"
#include "game/aids/ParkingAidsSetting.h"
#include "game/bot/AutoPilot.h"
#include "game/common/SceneNames.h"
#include "game/session/GameManager.h"

namespace {

void BM_ParkingAidsFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside-aids-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    cs::Log::SetQuiet(true);
    cs::Canvas::SetScreenSize(1280, 720);
    cs::Engine engine;
    GameSetup setup;
    setup.dataDir = dir;
    setup.contentDir = std::string(CURBSIDE_SOURCE_DIR) + "/content";
    ChooseBackEnds(engine, setup, AdBackEnd::None);
    std::string error;
    if (!InstallGame(engine, setup, error)) state.SkipWithError(error.c_str());
    cs::PlayerPrefs::SetInt("SelectedLevel", level);
    cs::PlayerPrefs::SetInt("CurrentLevel", level);
    cs::PlayerPrefs::SetInt("CarRecommended", 1);
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);
    game::ParkingAidsSetting::Set(true);
    engine.LoadScene(kGamePlayScene);
    engine.Step();
    game::SetAutoplay(true);
    // Drive until the lines are up and, in level 10, the car is backing in.
    auto* aids = engine.FindObjectOfType<game::ParkingAids>();
    engine.RunUntil(
        [&] {
          auto* gm = game::GameManager::instance;
          return aids && gm && gm->phase() == game::SessionPhase::Racing && aids->linesShown() &&
                 (level != 10 || (aids->gaps().rear && *aids->gaps().rear < 2.5f));
        },
        200.0);
    game::SetAutoplay(false);
    if (!aids || !aids->linesShown()) state.SkipWithError("the car never came near the bay");
    for (auto _ : state) {
      aids->Refresh(1.0f / 60.0f);
      benchmark::DoNotOptimize(aids->gaps());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParkingAidsFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
