// Endless runs: one headless frame while the bot drives, after 10 and after 200 placed pieces, to
// show that a long run costs no more per frame than a short one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/BackEnds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/bot/AutoPilot.h"
#include "game/common/SceneNames.h"
#include "game/session/GameManager.h"
#include "game/session/SpawnNextTrackEvent.h"
#include "game/vehicle/PlayerController.h"

namespace {

void BM_EndlessFrameAfterPlacements(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside-endless-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  cs::Log::SetQuiet(true);
  cs::Canvas::SetScreenSize(1280, 720);
  {
    cs::Engine engine;
    GameSetup setup;
    setup.dataDir = dir;
    setup.contentDir = std::string(CURBSIDE_SOURCE_DIR) + "/content";
    ChooseBackEnds(engine, setup, AdBackEnd::None);
    std::string error;
    if (!InstallGame(engine, setup, error)) cs::Log::Error(error);
    cs::Random::Seed(4);
    cs::PlayerPrefs::SetInt("Mode", 2);
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);
    engine.LoadScene(kGamePlayScene);
    engine.Step();
    using game::GameManager;
    engine.RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 40.0);
    GameManager& gm = *GameManager::instance;
    // Lay the road as the spawn triggers would, then put the car on the newest piece for the bot.
    for (int i = 0; i < state.range(0); ++i) {
      game::SpawnNextTrackEvent* trigger = gm.endless.spawnedTrack.get();
      gm.SetTrack(trigger->nextPoint.get(), &trigger->gameObject());
    }
    cs::GameObject& car = gm.playerController->gameObject();
    car.transform().SetPosition(gm.endless.newTrack->transform().position() + glm::vec3(0, 1, 2));
    gm.currentTime = 1e6f;
    game::SetAutoplay(true);
    engine.RunFor(2.0);
    for (auto _ : state) engine.Step();
    game::SetAutoplay(false);
    state.counters["pieces"] = static_cast<double>(state.range(0));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EndlessFrameAfterPlacements)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
