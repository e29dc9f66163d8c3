#include "app/Desktop.h"

#include <cstdio>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"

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
  engine.AddSystem<GlRenderer>(engine);

  FrameLoopSettings loop;
  loop.screenshot = options.screenshot;
  loop.frames = options.frames;
  loop.screenshotDir = DataDirectory(options.dataDir);
  return RunFrameLoop(engine, *gl, loop);
}

}  // namespace cs
