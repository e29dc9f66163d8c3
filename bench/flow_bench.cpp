// Scene flow: the frame in which the gameplay scene is built when the menu hands over to it (the
// menu's fixed 3 s wait before that frame is not part of it), and the frame after, where the new
// scene's objects start. Headless, on a fresh store, with the intro as after every menu visit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/BackEnds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/common/SceneNames.h"

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_MenuToGameplayBuild(benchmark::State& state) {
  cs::Log::SetQuiet(true);
  cs::Canvas::SetScreenSize(1280, 720);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside-flow-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    cs::Engine engine;
    GameSetup setup;
    setup.dataDir = dir;
    setup.contentDir = std::string(CURBSIDE_SOURCE_DIR) + "/content";
    ChooseBackEnds(engine, setup, AdBackEnd::None);
    std::string error;
    if (!InstallGame(engine, setup, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    cs::PlayerPrefs::SetFloat("PolicyAgreed", 1.0f);
    cs::PlayerPrefs::SetInt("CurrentLevel", 10);
    cs::PlayerPrefs::SetInt("SelectedLevel", static_cast<int>(state.range(0)));
    StartGame(engine);
    engine.RunUntil([&] { return engine.ActiveScene().name() == kMainMenuScene; }, 10.0);
    double firstFrame = 0;
    for (auto _ : state) {
      engine.Step();  // the menu's own frame, as when its wait runs out
      engine.LoadScene(kGamePlayScene);
      double start = Now();
      engine.Step();
      double built = Now();
      engine.Step();
      firstFrame += Now() - built;
      state.SetIterationTime(built - start);
      if (engine.ActiveScene().name() != kGamePlayScene) {
        state.SkipWithError("the gameplay scene did not load");
        break;
      }
      engine.LoadScene(kMainMenuScene);
      engine.Step();
    }
    state.counters["next_frame_ms"] = 1000.0 * firstFrame / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuToGameplayBuild)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
