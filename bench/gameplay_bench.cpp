// The gameplay scene: one headless frame of the last level with its traffic, the driving bot
// playing every level from the start countdown to the parked car, and the last level drawn at
// 1280 x 720 while the bot drives it, at render scales 1, 0.75 and 0.5 (on $DISPLAY, or a private
// Xvfb when it is unset).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/BackEnds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "game/Game.h"
#include "game/bot/AutoPilot.h"
#include "game/common/SceneNames.h"
#include "game/session/GameManager.h"
#include "tests/frontend/render/XvfbServer.h"

namespace {

// The standard systems on a throw-away store, the content installed and the scene registered.
struct Session {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside-bench";
  cs::Engine engine;

  Session() {
    cs::Log::SetQuiet(true);
    cs::Canvas::SetScreenSize(1280, 720);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameSetup setup;
    setup.dataDir = dir;
    setup.contentDir = std::string(CURBSIDE_SOURCE_DIR) + "/content";
    ChooseBackEnds(engine, setup, AdBackEnd::None);
    std::string error;
    if (!InstallGame(engine, setup, error)) cs::Log::Error(error);
  }
  ~Session() { std::filesystem::remove_all(dir); }

  // Loads a level: one frame, at whose end the scene is swapped.
  void Load(int level) {
    cs::PlayerPrefs::SetInt("SelectedLevel", level);
    cs::PlayerPrefs::SetInt("CurrentLevel", level);
    cs::PlayerPrefs::SetInt("CarRecommended", 1);
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);  // no intro: measure the race itself
    engine.LoadScene(kGamePlayScene);
    engine.Step();
  }
  void RunCountdown() {
    engine.RunUntil([] { return game::GameManager::instance && game::GameManager::instance->isGameStarted; },
                    10.0);
  }
  // Loads a level and runs its start countdown out.
  void Start(int level) {
    Load(level);
    RunCountdown();
  }
};

void BM_Level10Frame(benchmark::State& state) {
  Session s;
  s.Start(10);
  for (auto _ : state) s.engine.Step();
}
BENCHMARK(BM_Level10Frame)->Unit(benchmark::kMicrosecond);

// x_real_time: the seconds raced (start signal to parked) over the wall seconds of the whole
// run, scene loads and countdowns included; load_s: the wall seconds of the scene loads alone.
void BM_BotPlaysAllLevels(benchmark::State& state) {
  using WallClock = std::chrono::steady_clock;
  Session s;
  game::SetAutoplay(true);
  double gameSeconds = 0;
  WallClock::duration wall{}, loading{};
  int parked = 0;
  for (auto _ : state) {
    WallClock::time_point runStart = WallClock::now();
    for (int level = 1; level <= 10; ++level) {
      WallClock::time_point loadStart = WallClock::now();
      s.Load(level);
      loading += WallClock::now() - loadStart;
      s.RunCountdown();
      double start = s.engine.clock().time;
      parked += s.engine.RunUntil([] { return game::GameManager::instance->isGameComplete; }, 300.0);
      gameSeconds += s.engine.clock().time - start;
    }
    wall += WallClock::now() - runStart;
  }
  game::SetAutoplay(false);
  state.counters["parked"] = parked;
  state.counters["game_s"] = gameSeconds;
  state.counters["load_s"] = std::chrono::duration<double>(loading).count();
  state.counters["x_real_time"] = gameSeconds / std::chrono::duration<double>(wall).count();
}
BENCHMARK(BM_BotPlaysAllLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Level10RenderedFrame(benchmark::State& state) {
  static std::unique_ptr<XvfbServer> xvfb;  // outlives the runs benchmark makes of this function
  if (!std::getenv("DISPLAY")) {
    xvfb = std::make_unique<XvfbServer>(1280, 720);
    setenv("DISPLAY", xvfb->display().c_str(), 1);
  }
  std::string error;
  cs::WindowSettings settings;
  settings.vsync = false;
  std::unique_ptr<cs::GlWindow> window = cs::GlWindow::Open(settings, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  Session s;
  game::SetAutoplay(true);
  s.Start(10);
  s.engine.AddSystem<cs::GlRenderer>(s.engine).SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
  auto frame = [&] {
    s.engine.Step();
    window->Present();
    glFinish();
  };
  for (int i = 0; i < 5; ++i) frame();  // meshes, glyphs and shader variants warm up
  for (auto _ : state) frame();
  game::SetAutoplay(false);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The argument is the render scale in percent.
BENCHMARK(BM_Level10RenderedFrame)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
