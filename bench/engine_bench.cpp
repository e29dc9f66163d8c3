// The engine's own cost of one frame, without physics, drawing or sound.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace cs;

namespace {

struct Counter : Component {
  int updates = 0;
  void Update() override { benchmark::DoNotOptimize(++updates); }
};

Routine WaitLong() {
  for (;;) co_await Seconds(1e6);
}

// One frame with `components` trivial Updates, the first `routines` of them each waiting on game time.
void BM_EngineStep(benchmark::State& state) {
  const auto components = static_cast<int>(state.range(0));
  const auto routines = static_cast<int>(state.range(1));
  Engine engine;
  for (int i = 0; i < components; ++i) {
    auto* counter = GameObject::Create("object " + std::to_string(i))->AddComponent<Counter>();
    if (i < routines) counter->StartRoutine(WaitLong());
  }
  engine.Step();  // the Starts
  for (auto _ : state) engine.Step();
  state.counters["components"] = components;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_EngineStep)->Args({1000, 100})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
