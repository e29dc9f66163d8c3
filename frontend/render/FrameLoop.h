#pragma once
#include <filesystem>
#include <functional>
#include <string>

union SDL_Event;

namespace cs {

class Engine;
class GlWindow;

struct FrameLoopSettings {
  std::string screenshot;  // when set: render `frames` frames, save them here and stop
  int frames = 1;
  std::filesystem::path screenshotDir;  // where F12 saves
  // Every window event besides the loop's own keys, for input.
  std::function<void(const SDL_Event&)> onEvent;
};

// Feeds the engine measured real deltas and presents each frame, until the window is closed, the
// engine asks to quit or the screenshot is taken. F11 toggles fullscreen, F12 saves a screenshot.
// Returns the process exit code: 0, or 1 when the screenshot could not be written.
int RunFrameLoop(Engine& engine, GlWindow& window, const FrameLoopSettings& settings);

// A file name for an F12 screenshot in `dir` that does not exist yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace cs
