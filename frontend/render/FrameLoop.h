#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameProbe.h"
#include "engine/core/FrameStats.h"
#include "frontend/render/RenderScaleGovernor.h"

namespace cs {

class Engine;
class FrameOverlay;
class GlWindow;

// The saved render-scale setting: 0.5 to 1, or 0 (or absent) to pick it automatically.
constexpr const char* kRenderScaleKey = "RenderScale";

struct FrameLoopSettings {
  std::string screenshot;  // when set: render `frames` frames, save them here and stop
  int frames = 1;
  std::filesystem::path screenshotDir;  // where F12 saves
  // Every window event besides the loop's own keys, for input.
  std::function<void(const SDL_Event&)> onEvent;
  // Frames a second when the display does not pace them (no vsync); 0 for as many as it can.
  int fpsCap = 144;
  // Every frame's time goes here too when given (the caller's, opened before the window).
  FrameStats* frameStats = nullptr;
  // The 3D view's resolution relative to the window; 0 picks it to hold 60 frames a second.
  float renderScale = 0.0f;
  // After each frame is presented, with its number from 1.
  std::function<void(int frame)> onPresented;
};

// Feeds the engine measured real deltas and presents each frame, until the window is closed, the
// engine asks to quit or the screenshot is taken. F3 shows the frame statistics, F11 or Alt+Enter
// toggle fullscreen, F12 or PrintScreen save a screenshot. A change of the saved render scale applies from
// the next frame. Without vsync frames are capped; minimised or hidden, the game draws a few frames a second.
class FrameLoop : private FrameProbe {
 public:
  static constexpr double kHiddenFrameSeconds = 0.25;
  static constexpr float kMinRenderScale = 0.5f;

  FrameLoop(Engine& engine, GlWindow& window, FrameLoopSettings settings);
  ~FrameLoop() override;  // the log gets the frame-time summary
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // One frame: events, the engine's step, drawing, presenting, pacing. False once the loop ends.
  bool RunFrame();
  // Frames until the end; returns the process exit code: 0, or 1 when the screenshot failed.
  int Run();
  int exitCode() const { return exitCode_; }
  // Runs a frame and saves it, once drawn, to `path`: nullopt when saved, else why not.
  std::optional<std::string> ScreenshotNextFrame(const std::string& path);

 private:
  void Enter(FramePhase phase) override;
  void MarkBusy() override { frameBusy_ = true; }
  void SizeCanvas();  // the canvas follows the drawable size and its pixels per point
  void HandleEvents(bool& saveNow);
  void Pace(Uint64 frameStart);
  void AdjustRenderScale(double frameSeconds, double workSeconds);
  void FollowSavedScale();  // a change of the saved setting takes effect at once
  void ShowOverlay();
  bool SaveShot(const std::string& path, std::string* why = nullptr);  // logs the outcome

  Engine& engine_;
  GlWindow& window_;
  FrameLoopSettings settings_;
  FrameStats ownStats_;  // when the caller keeps none
  FrameStats& stats_;
  std::unique_ptr<FrameOverlay> overlay_;
  const double tickSeconds_;
  Uint64 last_ = 0, phaseStart_ = 0;
  FramePhase phase_ = FramePhase::Logic;
  double phaseSeconds_[3] = {};
  int frame_ = 0;
  bool done_ = false;
  int exitCode_ = 0;
  bool autoScale_ = false;
  bool frameBusy_ = false;
  float renderScale_ = 1.0f;
  float savedScale_ = 0.0f;  // the saved setting as last seen
  RenderScaleGovernor governor_{1.0f};
  FrameTime lastFrame_;
  std::string pendingShot_;  // a script's screenshot of the frame being run
  std::optional<std::string> shotError_;
};

// Runs a FrameLoop to its end.
int RunFrameLoop(Engine& engine, GlWindow& window, const FrameLoopSettings& settings);

// A file name for an F12 screenshot in `dir` that does not exist yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace cs
