#include "app/Desktop.h"

#include <cstdio>
#include <stdexcept>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "frontend/input/SdlInput.h"
#include "frontend/render/FrameLoop.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "game/Game.h"

namespace cs {

int RunDesktop(const Options& options, Engine& engine) {
  WindowSettings window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.vsync = options.vsync;
  std::string error;
  std::unique_ptr<GlWindow> gl = GlWindow::Open(window, error);
  if (!gl) {
    std::fprintf(
        stderr,
        "curbside: %s\n"
        "curbside: no window can be opened here; run `curbside --headless` to play without a display\n",
        error.c_str());
    return kNoDisplayExitCode;
  }
  try {
    engine.AddSystem<GlRenderer>(engine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "curbside: the renderer cannot start: %s\n", e.what());
    return 1;
  }
  SdlInput input(engine.GetSystem<InputSystem>(), engine.GetSystem<EventSystem>());
  StartGame(engine);

  FrameLoopSettings loop;
  loop.screenshot = options.screenshot;
  loop.frames = options.frames;
  loop.screenshotDir = DataDirectory(options.dataDir);
  loop.onEvent = [&](const SDL_Event& e) { input.Handle(e); };
  return RunFrameLoop(engine, *gl, loop);
}

}  // namespace cs
