// Frames per second of a busy town with shadows and a full HUD at 1280x720, and the game's own
// launch: from spawning `curbside` to its first presented frame and to the first presented frame
// of its menu on a fresh install. Uses $DISPLAY, or a private Xvfb when it is unset.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "game/art/ModelKit.h"
#include "tests/frontend/render/XvfbServer.h"

using namespace cs;
using namespace game::ModelKit;

namespace {

constexpr int kObjects = 400;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 400 props on a 20 x 20 grid around a crossroads: cars, taxis, people, trees, buildings, cones,
// barrels, barriers and lamps, each made of several parts.
void BuildTown() {
  GameObject::Create("Air")->AddComponent<RenderSettings>();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform().localRotation = Transform::LookRotation(glm::normalize(glm::vec3(0.5f, -0.75f, 0.4f)));
  Ground(nullptr, 400.0f);
  Road(nullptr, 200.0f);
  Road(nullptr, 200.0f)->transform().SetLocalEulerAngles({0, 90, 0});
  const glm::vec3 colors[] = {Palette::kRed, Palette::kBlue, Palette::kGreen, Palette::kPurple,
                              Palette::kOrange};
  for (int i = 0; i < kObjects; ++i) {
    int gx = i % 20 - 10, gz = i / 20 - 10;
    glm::vec3 at{gx * 9.0f + 4.5f, 0, gz * 9.0f + 4.5f};
    GameObject* o = nullptr;
    switch (i % 9) {
      case 0:
        o = Car(nullptr, colors[i % 5]);
        break;
      case 1:
        o = Taxi(nullptr);
        break;
      case 2:
        o = Person(nullptr, {colors[(i + 2) % 5]});
        break;
      case 3:
        o = Tree(nullptr, 1.0f + 0.1f * (i % 4));
        break;
      case 4:
        o = Building(nullptr, {7, 7, 1 + i % 4, Palette::kCream, colors[i % 5]});
        break;
      case 5:
        o = TrafficCone(nullptr);
        break;
      case 6:
        o = Barrel(nullptr, colors[i % 5]);
        break;
      case 7:
        o = Barrier(nullptr);
        break;
      default:
        o = StreetLamp(nullptr);
        break;
    }
    o->transform().localPosition = at;
    o->transform().SetLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
  }
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>();
  eye->transform().localPosition = {-6, 9, -22};
  eye->transform().LookAt({4, 0, 10});
}

RectTransform* Element(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

Image* Panel(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             glm::vec4 color, float radius = 14.0f) {
  Image* image = Element(parent, name, anchor, position, size)->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

Text* Label(GameObject* parent, const std::string& text, int size, bool bold = true) {
  RectTransform* rt = RectTransform::Create("Label", parent);
  rt->Stretch();
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->shadow = true;
  t->outline = true;
  t->effectDistance = {2, -2};
  return t;
}

// A driving HUD: timer, score, coins, level, fuel bar, speed dial, pause, six driving buttons,
// a mission banner and a minimap.
void BuildHud() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const glm::vec4 panel{0.1f, 0.2f, 0.45f, 0.8f};
  Label(&Panel(canvas, "Timer", {0.5f, 1}, {0, -16}, {220, 70}, panel)->gameObject(), "01:23", 44);
  Label(&Panel(canvas, "Score", {0, 1}, {16, -16}, {260, 60}, panel)->gameObject(), "SCORE 12345", 30);
  Label(&Panel(canvas, "Coins", {1, 1}, {-16, -16}, {220, 60}, panel)->gameObject(), "9 870", 30);
  Label(&Panel(canvas, "Level", {0, 1}, {16, -86}, {200, 44}, panel)->gameObject(), "Level 7", 24, false);
  Image* fuel = Panel(canvas, "Fuel", {0, 1}, {16, -140}, {260, 28}, {0, 0, 0, 0.6f}, 8);
  RectTransform* fillRt = RectTransform::Create("Fill", &fuel->gameObject());
  fillRt->Stretch();
  Image* fill = fillRt->gameObject().AddComponent<Image>();
  fill->color = {0.3f, 0.9f, 0.3f, 1};
  fill->type = Image::Type::Filled;
  fill->cornerRadius = 8;
  fill->SetFillAmount(0.7f);
  Image* dial = Panel(canvas, "Speed", {1, 0}, {-40, 220}, {160, 160}, {0, 0, 0, 0.5f}, 80);
  RectTransform* sweepRt = RectTransform::Create("Sweep", &dial->gameObject());
  sweepRt->Stretch();
  Image* sweep = sweepRt->gameObject().AddComponent<Image>();
  sweep->color = {1, 0.6f, 0.1f, 1};
  sweep->type = Image::Type::Filled;
  sweep->fillMethod = Image::FillMethod::Radial360;
  sweep->cornerRadius = 80;
  sweep->SetFillAmount(0.62f);
  Label(&dial->gameObject(), "87", 48);
  Image* pause = Panel(canvas, "Pause", {1, 1}, {-16, -90}, {70, 70}, {1, 1, 1, 0.9f}, 35);
  pause->gameObject().AddComponent<Button>();
  Label(&pause->gameObject(), "II", 32);
  const char* buttons[] = {"<", ">", "GAS", "BRAKE", "HAND", "CAM"};
  for (int i = 0; i < 6; ++i) {
    glm::vec2 anchor = i < 2 ? glm::vec2(0, 0) : glm::vec2(1, 0);
    glm::vec2 at = i < 2 ? glm::vec2(30 + 150 * i, 30) : glm::vec2(-230 - 130 * (i - 2) + 0.0f, 30);
    Image* b = Panel(canvas, buttons[i], anchor, at, {120, 120}, {1, 1, 1, 0.35f}, 24);
    b->gameObject().AddComponent<Button>();
    Label(&b->gameObject(), buttons[i], 30);
  }
  Image* banner = Panel(canvas, "Mission", {0.5f, 1}, {0, -100}, {640, 60}, {1, 0.85f, 0.2f, 0.9f});
  Text* mission =
      Label(&banner->gameObject(), "Pick up the passenger at the station and park in the bay", 22);
  mission->wrap = true;
  Panel(canvas, "Minimap", {0, 0.5f}, {16, 0}, {180, 180}, {0.95f, 0.95f, 0.9f, 0.85f}, 90);
}

struct Session {
  std::unique_ptr<XvfbServer> xvfb;
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Engine> engine;
};

// Opens the window and builds the scene; null with a message when there is no display.
std::unique_ptr<Session> Open() {
  auto s = std::make_unique<Session>();
  if (!std::getenv("DISPLAY")) {
    s->xvfb = std::make_unique<XvfbServer>(1280, 720);
    if (s->xvfb->display().empty()) {
      std::fprintf(stderr, "render_bench: no $DISPLAY and Xvfb did not start\n");
      return nullptr;
    }
    setenv("DISPLAY", s->xvfb->display().c_str(), 1);
  }
  std::string error;
  WindowSettings settings;
  settings.vsync = false;
  s->window = GlWindow::Open(settings, error);
  if (!s->window) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return nullptr;
  }
  s->engine = std::make_unique<Engine>();
  s->engine->AddSystem<GlRenderer>(*s->engine);
  BuildTown();
  BuildHud();
  glm::ivec2 size = s->window->DrawableSize();
  Canvas::SetScreenSize(size.x, size.y);
  return s;
}

// One frame as the desktop loop draws it, finished before the clock stops.
void Frame(Session& s) {
  s.engine->Step(1.0 / 60.0);
  s.window->Present();
  glFinish();
}

void BM_TownFrame(benchmark::State& state) {
  static std::unique_ptr<Session> session = Open();
  if (!session) {
    state.SkipWithError("no display");
    return;
  }
  for (int i = 0; i < 5; ++i) Frame(*session);  // warm the caches: meshes, glyphs, shader variants
  for (auto _ : state) Frame(*session);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// One launch of the game as a player starts it, on a fresh data folder (so the privacy notice is
// part of its menu), timed by its --launch-trace from the moment it is spawned: exec, dynamic
// linking, SDL, the window and GL context, content, and every frame up to the first menu frame.
// Each step's time since the spawn in ms, in order; empty when the launch failed.
using LaunchSteps = std::vector<std::pair<std::string, double>>;
LaunchSteps LaunchOnce(const char* binary = CURBSIDE_BINARY) {
  char dir[] = "/tmp/curbside-launch-XXXXXX";
  if (!mkdtemp(dir)) return {};
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(binary), const_cast<char*>("--launch-trace"),
                  const_cast<char*>("--data-dir"), dir, nullptr};
  pid_t pid = 0;
  double start = Now();
  int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  LaunchSteps steps;
  if (FILE* in = fdopen(out[0], "r")) {
    char line[256], name[64];
    double at = 0, sinceMain = 0;
    while (std::fgets(line, sizeof line, in))
      if (std::sscanf(line, "launch %63s %lf %lf", name, &at, &sinceMain) == 3)
        steps.emplace_back(name, (at - start) * 1000.0);
    std::fclose(in);
  }
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  std::filesystem::remove_all(dir);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || steps.empty() ||
      steps.back().first != "menu")
    return {};
  return steps;
}

void UseDisplay() {
  static std::unique_ptr<XvfbServer> xvfb;
  if (!std::getenv("DISPLAY")) {
    xvfb = std::make_unique<XvfbServer>(1280, 720);
    setenv("DISPLAY", xvfb->display().c_str(), 1);
  }
}

void BM_Launch(benchmark::State& state, const char* step) {
  UseDisplay();
  for (auto _ : state) {
    LaunchSteps steps = LaunchOnce();
    auto it = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.first == step; });
    if (it == steps.end()) {
      state.SkipWithError("the game did not reach its menu (run curbside --launch-trace to see why)");
      return;
    }
    state.SetIterationTime(it->second / 1000.0);
  }
}
BENCHMARK_CAPTURE(BM_Launch, ToFirstFrame, "first-frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Launch, ToFirstMenuFrame, "menu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();

// `render_bench --launch-steps [N [BINARY...]]`: N launches of each binary (this build's game by
// default), taken in turn so that a changing load on the machine falls on each alike, and the
// median time since the spawn of each step.
int PrintLaunchSteps(int runs, std::vector<const char*> binaries) {
  UseDisplay();
  if (binaries.empty()) binaries.push_back(CURBSIDE_BINARY);
  // Per binary, its steps in order with every launch's time of each.
  std::vector<std::vector<std::pair<std::string, std::vector<double>>>> times(binaries.size());
  for (int i = 0; i < runs; ++i)
    for (std::size_t b = 0; b < binaries.size(); ++b) {
      LaunchSteps steps = LaunchOnce(binaries[b]);
      if (steps.empty()) {
        std::fprintf(stderr, "render_bench: %s did not reach its menu\n", binaries[b]);
        return 1;
      }
      for (std::size_t j = 0; j < steps.size(); ++j) {
        if (j >= times[b].size()) times[b].emplace_back(steps[j].first, std::vector<double>());
        times[b][j].second.push_back(steps[j].second);
      }
    }
  for (std::size_t b = 0; b < binaries.size(); ++b) {
    std::printf("%s, median of %d launches\n%-16s %10s %10s\n", binaries[b], runs, "step", "at ms",
                "step ms");
    double previous = 0;
    for (auto& [name, t] : times[b]) {
      std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
      double at = t[t.size() / 2];
      std::printf("%-16s %10.1f %10.1f\n", name.c_str(), at, at - previous);
      previous = at;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--launch-steps") == 0)
    return PrintLaunchSteps(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 9,
                            std::vector<const char*>(argv + std::min(argc, 3), argv + argc));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
