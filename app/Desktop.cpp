#include "app/Desktop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/StartFiles.h"
#include "app/Web.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "frontend/audio/SdlMixerBackend.h"
#include "frontend/input/SdlInput.h"
#include "frontend/render/FrameLoop.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "game/Game.h"
#include "game/common/SceneNames.h"

namespace cs {
namespace {

// A script in a window: every command as headless, but each frame is a real, drawn one.
int RunScript(Engine& engine, GlWindow& window, FrameLoop& loop, std::istream& script) {
  ScriptRunner runner(engine, std::cout);
  AddEngineCommands(runner);
  AddGameCommands(runner);
  runner.SetFrameStep([&] {
    if (!loop.RunFrame()) engine.RequestQuit();
  });
  runner.AddCommand("window", [&](auto& w, auto&, auto&) -> std::optional<std::string> {
    if (w.size() == 1 && w[0] == "hide")
      window.Hide();
    else if (w.size() == 1 && w[0] == "show")
      window.Show();
    else
      return std::string("usage: window hide|show");
    return std::nullopt;
  });
  runner.AddCommand("screenshot", [&](auto&, const std::string& rest, auto&) -> std::optional<std::string> {
    if (rest.empty()) return std::string("usage: screenshot FILE");
    return loop.ScreenshotNextFrame(rest);
  });
  // The start scene is up before the first command, as in a headless run.
  runner.StepFrame();
  int code = runner.Run(script);
  return code ? code : loop.exitCode();
}

// The window as the last run left it, unless the command line says otherwise.
constexpr const char* kWidthPref = "WindowWidth";
constexpr const char* kHeightPref = "WindowHeight";
constexpr const char* kFullscreenPref = "Fullscreen";
constexpr int kMinWindowSide = 320;

void Restore(const Options& options, WindowSettings& window) {
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  if (!options.sizeGiven) {
    int w = PlayerPrefs::GetInt(kWidthPref, options.width),
        h = PlayerPrefs::GetInt(kHeightPref, options.height);
    if (w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide) {
      // The display may be smaller than the one the size was remembered on.
      glm::ivec2 display = GlWindow::UsableDisplaySize();
      window.width = std::min(w, display.x);
      window.height = std::min(h, display.y);
    }
  }
  if (!options.fullscreenGiven) window.fullscreen = PlayerPrefs::GetInt(kFullscreenPref, 0) != 0;
}

void Remember(const GlWindow& gl) {
  PlayerPrefs::SetInt(kFullscreenPref, gl.fullscreen() ? 1 : 0);
  // The window's own size, not a fullscreen one, and never more than its display.
  glm::ivec2 size = gl.WindowedSize();
  PlayerPrefs::SetInt(kWidthPref, size.x);
  PlayerPrefs::SetInt(kHeightPref, size.y);
  if (auto* store = PrefsStore::Instance()) store->Save();  // no frame follows to save it
}

}  // namespace

int RunDesktop(const Options& options, Engine& engine, const std::filesystem::path& contentDir,
               StartFiles& files) {
#ifdef __GLIBC__
  // Large blocks straight from the system and back to it when freed. By default the allocator
  // raises this bound to the largest block freed so far, after which the music's mixing buffers
  // and the driver's passing textures stay in its pools for good: megabytes a window never uses
  // again.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  WindowSettings window;
  Restore(options, window);
  window.vsync = options.vsync;
  // A source tree's content holds the icons; an install has them once, in the desktop's icon theme.
  std::filesystem::path icon = contentDir / "icons" / "io.curbside.parking-128.png";
  std::error_code ec;
  if (!std::filesystem::exists(icon, ec)) icon = ExecutableDirectory() / CURBSIDE_ICON_FROM_BIN;
  window.icon = icon.lexically_normal().string();
  std::string error;
  std::unique_ptr<GlWindow> gl = GlWindow::Open(window, error);
  if (!gl) {
    std::fprintf(stderr, "curbside: no window can be opened: %s\n", error.c_str());
    return kNoDisplayExitCode;
  }
  LaunchTrace::Mark("window");
  files.started();
  GlRenderer& renderer = engine.AddSystem<GlRenderer>(engine);
  auto input = std::make_unique<SdlInput>(engine.GetSystem<InputSystem>(), engine.GetSystem<EventSystem>());
  // Mappings for pads SDL does not know; SDL itself reads SDL_GAMECONTROLLERCONFIG.
  for (const auto& folder : {DataDirectory(options.dataDir), ConfigDirectory()})
    input->AddMappings(folder / "gamecontrollerdb.txt");
  LaunchTrace::Mark("input");
  StartGame(engine);

  FrameLoopSettings loop;
  loop.screenshot = options.screenshot;
  loop.frames = options.frames;
  loop.screenshotDir = DataDirectory(options.dataDir);
  auto* audio = engine.GetSystem<AudioSystem>();
  auto* sound = audio ? dynamic_cast<SdlMixerBackend*>(&audio->backend()) : nullptr;
  loop.onEvent = [in = input.get(), sound](const SDL_Event& e) {
    in->Handle(e);
    if (sound) sound->Handle(e);
  };
  loop.fpsCap = options.fpsCap;
  if (files.frameStats.writing()) loop.frameStats = &files.frameStats;
  loop.renderScale =
      options.renderScale >= 0.0f ? options.renderScale : PlayerPrefs::GetFloat(kRenderScaleKey, 0.0f);
  loop.onPresented = [&engine, sound, trace = options.launchTrace, menuActive = false](int frame) mutable {
    if (frame == 1) {
      LaunchTrace::Mark("first-frame");
      // Nothing sounds before the menu, so the device opens once the window shows something.
      if (sound) {
        sound->Open();
        if (sound->isOpen()) Log::Info("audio: " + sound->device());
        LaunchTrace::Mark("audio-device");
      }
    }
    if (sound) sound->Retry(SDL_GetTicks64());
    // A frame shows the scene that was active when it began; scene changes land at its end.
    if (trace && menuActive) {
      LaunchTrace::Mark("menu");
      engine.RequestQuit();
    }
    menuActive = engine.ActiveScene().name() == kMainMenuScene;
  };
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from here on, after this function's stack has been given back:
  // what the frames use stays on the heap for the page's life.
  input.release();
  RunInBrowser(engine, *new FrameLoop(engine, *gl.release(), loop));
#endif
  FrameLoop frames(engine, *gl, loop);
  int status = files.script ? RunScript(engine, *gl, frames, *files.script) : frames.Run();
  Remember(*gl);
  if (!files.frameStats.Close(error)) {
    Log::Error(error);
    status = status ? status : 1;
  }
  return renderer.failed() ? 1 : status;
}

}  // namespace cs
