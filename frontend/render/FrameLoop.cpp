#include "frontend/render/FrameLoop.h"

#include <SDL.h>

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "frontend/render/GlWindow.h"

namespace cs {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path path = dir / ("screenshot-" + std::string(stamp) + ".png");
  for (int i = 2; std::filesystem::exists(path); ++i)
    path = dir / ("screenshot-" + std::string(stamp) + "-" + std::to_string(i) + ".png");
  return path;
}

int RunFrameLoop(Engine& engine, GlWindow& window, const FrameLoopSettings& settings) {
  auto resize = [&] {
    glm::ivec2 size = window.DrawableSize();
    Canvas::SetScreenSize(size.x, size.y);
  };
  resize();
  const double tickSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frame = 0;
  bool quit = false;
  while (!quit && !engine.quitRequested()) {
    bool saveNow = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize();
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) saveNow = true;
      if (settings.onEvent) settings.onEvent(e);
    }
    if (quit) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no previous one to measure against; give it a nominal 60 Hz step.
    double delta = frame == 0 ? 1.0 / 60.0 : static_cast<double>(now - last) * tickSeconds;
    last = now;
    engine.Step(delta);
    ++frame;
    std::string error;
    if (!settings.screenshot.empty() && frame >= settings.frames) {
      if (!window.SavePng(settings.screenshot, error)) {
        Log::Error("screenshot failed: " + error);
        return 1;
      }
      Log::Info("screenshot saved to " + settings.screenshot);
      return 0;
    }
    if (saveNow) {
      std::filesystem::path path = NextScreenshotPath(settings.screenshotDir);
      if (window.SavePng(path.string(), error))
        Log::Info("screenshot saved to " + path.string());
      else
        Log::Error("screenshot failed: " + error);
    }
    window.Present();
  }
  return 0;
}

}  // namespace cs
