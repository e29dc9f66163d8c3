/*
 * Runs the game frame by frame and keeps its pace. RunFrame handles events, steps the engine,
 * saves any screenshot asked for, presents the picture, records the times, lets the governor
 * change the render scale and sleeps off the rest. The loop is also the engine's frame probe, and
 * Enter shares the time of a step out among its phases. A frame's figures are filed at the start
 * of the next one, when its full length is known.
 */
#include "frontend/render/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "frontend/render/FrameOverlay.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"

namespace cs {

// The stamp is local time to the second. A second shot within the same second gets "-2", the next
// "-3", so no earlier picture is overwritten.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path path = dir / ("screenshot-" + std::string(stamp) + ".png");
  for (int i = 2; std::filesystem::exists(path); ++i)
    path = dir / ("screenshot-" + std::string(stamp) + "-" + std::to_string(i) + ".png");
  return path;
}

namespace {
double Ms(double seconds) {
  return seconds * 1000.0;
}

// The CPU time this thread has run, which a wait for the driver does not add to.
double ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

FrameLoop::FrameLoop(Engine& engine, GlWindow& window, FrameLoopSettings settings)
    : engine_(engine),
      window_(window),
      settings_(std::move(settings)),
      stats_(settings_.frameStats ? *settings_.frameStats : ownStats_),
      overlay_(std::make_unique<FrameOverlay>()),
      tickSeconds_(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {
  // A screenshot shows the full picture unless a scale was asked for.
  autoScale_ = settings_.renderScale <= 0.0f && settings_.screenshot.empty();
  // A scale of 0 or less asks for the automatic one, which starts at full size; with a screenshot
  // it means a fixed 1.0.
  renderScale_ = autoScale_ ? 1.0f
                            : std::clamp(settings_.renderScale > 0 ? settings_.renderScale : 1.0f,
                                         kMinRenderScale, 1.0f);
  if (auto* renderer = engine_.GetSystem<GlRenderer>()) renderer->SetRenderScale(renderScale_);
  // Only remembered here, not applied: FollowSavedScale acts when the setting differs from this.
  savedScale_ = PlayerPrefs::GetFloat(kRenderScaleKey, 0.0f);
  SizeCanvas();
  engine_.SetFrameProbe(this);
}

FrameLoop::~FrameLoop() {
  // The engine outlives the loop and must not keep a pointer to it.
  engine_.SetFrameProbe(nullptr);
  if (frame_ > 0) Log::Info("frame times: " + FrameStats::Describe(stats_.Summarise()));
}

void FrameLoop::SizeCanvas() {
  const glm::ivec2 size = window_.DrawableSize();
  const glm::ivec2 points = window_.WindowSize();
  Canvas::SetScreenSize(size.x, size.y);
  // A drawable 1600 pixels wide in a window of 800 points gives 2; a window without width gives 1
  // rather than a division by zero.
  Canvas::SetPixelsPerPoint(points.x > 0 ? static_cast<float>(size.x) / static_cast<float>(points.x) : 1.0f);
}

// Charges the time since the last switch to the phase being left. Entering Physics 3 ms into the
// step and Logic at 5 ms gives Logic 3 ms and Physics 2 ms so far.
void FrameLoop::Enter(FramePhase phase) {
  Uint64 now = SDL_GetPerformanceCounter();
  phaseSeconds_[static_cast<int>(phase_)] += static_cast<double>(now - phaseStart_) * tickSeconds_;
  phaseStart_ = now;
  phase_ = phase;
}

void FrameLoop::HandleEvents(bool& saveNow) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) done_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      SizeCanvas();
      governor_.Reset(renderScale_);  // another size, another cost per frame
    }
    // Repeats are left out so that holding F11 switches once. Other events leave `sym` unknown,
    // and their key fields are never read.
    const bool key = e.type == SDL_KEYDOWN && !e.key.repeat;
    const SDL_Keycode sym = key ? e.key.keysym.sym : SDLK_UNKNOWN;
    const bool altEnter = sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F3) overlay_->Toggle();
    if (sym == SDLK_F11 || altEnter) window_.ToggleFullscreen();
    if (sym == SDLK_F12 || sym == SDLK_PRINTSCREEN) saveNow = true;
    if (altEnter) continue;  // not also a press of the focused button
    if (settings_.onEvent) settings_.onEvent(e);
  }
}

bool FrameLoop::RunFrame() {
  if (done_ || engine_.quitRequested()) return false;
  bool saveNow = false;
  HandleEvents(saveNow);
  if (done_) return false;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double cpuStart = ThreadCpuSeconds();
  // The first frame has no previous one to measure against; give it a nominal 60 Hz step.
  double delta = frame_ == 0 ? 1.0 / 60.0 : static_cast<double>(start - last_) * tickSeconds_;
  // `lastFrame_` still holds the previous frame here, and the time from its start to this one is
  // its total, sleep included.
  if (frame_ > 0) {
    lastFrame_.total = Ms(delta);
    stats_.Add(lastFrame_);
  }
  last_ = start;
  const bool hidden = window_.hidden();
  std::fill(std::begin(phaseSeconds_), std::end(phaseSeconds_), 0.0);
  phaseStart_ = start;
  phase_ = FramePhase::Logic;
  // A hidden window still steps the game, but without drawing.
  if (auto* renderer = engine_.GetSystem<GlRenderer>()) renderer->SetDrawing(!hidden);
  if (overlay_->shown()) ShowOverlay();
  FollowSavedScale();
  lastFrame_.scale = renderScale_;
  frameBusy_ = frame_ == 0;  // the first frame builds the start scene
  engine_.Step(delta);
  // Closes the phase that was open when Step returned; its time would otherwise be lost.
  Enter(FramePhase::Logic);
  ++frame_;
  // Screenshots are saved before Present, because a swap leaves the back buffer's contents
  // undefined.
  if (!settings_.screenshot.empty() && frame_ >= settings_.frames) {
    done_ = true;
    if (!SaveShot(settings_.screenshot)) exitCode_ = 1;
    return false;
  }
  if (saveNow) SaveShot(NextScreenshotPath(settings_.screenshotDir).string());
  if (!pendingShot_.empty()) {
    // The frame was drawn, so the message ScreenshotNextFrame put here no longer holds.
    shotError_.reset();
    std::string error;
    if (!SaveShot(pendingShot_, &error)) shotError_ = error;
    pendingShot_.clear();
  }
  const Uint64 swapStart = SDL_GetPerformanceCounter();
  if (!hidden) window_.Present();
  const Uint64 end = SDL_GetPerformanceCounter();
  if (settings_.onPresented) settings_.onPresented(frame_);
  lastFrame_.logic = Ms(phaseSeconds_[static_cast<int>(FramePhase::Logic)]);
  lastFrame_.physics = Ms(phaseSeconds_[static_cast<int>(FramePhase::Physics)]);
  lastFrame_.draw = Ms(phaseSeconds_[static_cast<int>(FramePhase::Draw)]);
  lastFrame_.swap = Ms(static_cast<double>(end - swapStart) * tickSeconds_);
  lastFrame_.cpu = Ms(ThreadCpuSeconds() - cpuStart);
  // What the thread did not spend computing: 16 ms from start to end with 5 ms of CPU time is 11
  // ms of waiting. The two clocks differ slightly, so a negative result is cut to 0.
  lastFrame_.wait = std::max(0.0, Ms(static_cast<double>(end - start) * tickSeconds_) - lastFrame_.cpu);
  lastFrame_.busy = frameBusy_;
  if (hidden) {
    // Nobody sees the window: a few frames a second keep the game alive, and any event wakes it.
    double left = kHiddenFrameSeconds - static_cast<double>(end - start) * tickSeconds_;
    // With a null event SDL leaves what woke it in the queue, and the next HandleEvents gets it.
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0));
    return !done_;
  }
  // Judged before Pace sleeps; `end` was taken earlier still, so the cap's sleep does not count as
  // work.
  if (autoScale_) AdjustRenderScale(delta, static_cast<double>(end - start) * tickSeconds_);
  Pace(start);
  return !done_;
}

bool FrameLoop::SaveShot(const std::string& path, std::string* why) {
  std::string error;
  if (!window_.SavePng(path, error)) {
    Log::Error("screenshot failed: " + error);
    if (why) *why = error;
    return false;
  }
  Log::Info("screenshot saved to " + path);
  return true;
}

std::optional<std::string> FrameLoop::ScreenshotNextFrame(const std::string& path) {
  pendingShot_ = path;
  // Set in advance as the answer for a RunFrame that returns before it reaches the picture. A
  // saved shot clears it, a failed one replaces it.
  shotError_ = "the game ended before the frame was drawn";
  RunFrame();
  // An early return leaves the request standing; without this a later frame would save it.
  pendingShot_.clear();
  return shotError_;
}

// With vsync the swap already sets the pace. Otherwise a cap of 50 means 20 ms a frame, so one
// that took 12 ms sleeps for 8.
void FrameLoop::Pace(Uint64 frameStart) {
  if (window_.vsync() || settings_.fpsCap <= 0) return;
  const double period = 1.0 / settings_.fpsCap;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * tickSeconds_;
  if (spent < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
}

void FrameLoop::FollowSavedScale() {
  // The command line's scale holds until the player picks one in the settings.
  float saved = PlayerPrefs::GetFloat(kRenderScaleKey, 0.0f);
  if (saved == savedScale_) return;
  savedScale_ = saved;
  // A saved 0 hands the scale to the governor, which starts from the scale in use now.
  autoScale_ = !(saved > 0.0f);
  if (!autoScale_) renderScale_ = std::clamp(saved, kMinRenderScale, 1.0f);
  governor_.Reset(renderScale_);
  if (auto* renderer = engine_.GetSystem<GlRenderer>()) renderer->SetRenderScale(renderScale_);
  char line[64];
  std::snprintf(line, sizeof line, "render scale %.2f%s (the saved setting)", renderScale_,
                autoScale_ ? ", automatic" : "");
  Log::Info(line);
}

void FrameLoop::AdjustRenderScale(double frameSeconds, double workSeconds) {
  // Empty as long as the scale should stay as it is.
  std::optional<float> scale = governor_.AddFrame(frameSeconds, workSeconds, frameBusy_);
  if (!scale) return;
  char line[80];
  std::snprintf(line, sizeof line, "render scale %.2f (9 frames in 10 within %.1f ms)", *scale,
                Ms(governor_.lastWork()));
  Log::Info(line);
  renderScale_ = *scale;
  if (auto* renderer = engine_.GetSystem<GlRenderer>()) renderer->SetRenderScale(*scale);
}

void FrameLoop::ShowOverlay() {
  const GlRenderer* renderer = engine_.GetSystem<GlRenderer>();
  char text[200];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms\n%d draws  %d triangles\nscale %.2f%s",
                lastFrame_.total > 0 ? 1000.0 / lastFrame_.total : 0.0, lastFrame_.total,
                renderer ? renderer->stats().drawCalls : 0, renderer ? renderer->stats().triangles : 0,
                renderScale_, autoScale_ ? " (auto)" : "");
  overlay_->SetText(text);
}

int FrameLoop::Run() {
  while (RunFrame()) {
  }
  // Becomes 1 when the screenshot that ends the run could not be saved.
  return exitCode_;
}

// The loop's destructor runs after the exit code is taken, and logs the summary of frame times.
int RunFrameLoop(Engine& engine, GlWindow& window, const FrameLoopSettings& settings) {
  FrameLoop loop(engine, window, settings);
  return loop.Run();
}

}  // namespace cs
