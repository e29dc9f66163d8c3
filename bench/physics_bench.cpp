// One physics step of a level-sized scene: a driven car, 300 static colliders and 60 triggers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace cs;

struct Level {
  Engine engine;
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
  CarController* car = nullptr;

  Level() {
    GameObject* ground = GameObject::Create("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->SetTriangles(
        {{-500, 0, -500}, {-500, 0, 500}, {500, 0, 500}, {-500, 0, -500}, {500, 0, 500}, {500, 0, -500}});
    mesh->Refresh();
    // Kerbs and walls on a grid 8 m apart, leaving an open square where the car circles.
    for (int i = 0, placed = 0; placed < 300; ++i) {
      glm::vec3 at{-100.0f + 8.0f * (i % 26), 0.1f, -100.0f + 8.0f * (i / 26)};
      if (std::fabs(at.x) < 32 && std::fabs(at.z) < 32) continue;
      GameObject* o = GameObject::Create("Kerb");
      o->transform().localPosition = at;
      o->transform().SetEulerAngles({0, 15.0f * i, 0});
      auto* box = o->AddComponent<BoxCollider>();
      box->size = {3.0f, 0.2f + 0.8f * (i % 3 == 0), 0.3f};
      box->Refresh();
      ++placed;
    }
    // Checkpoints, pickups and bays: a third on the car's circle, the rest among the kerbs.
    for (int i = 0; i < 60; ++i) {
      GameObject* o = GameObject::Create("Zone");
      o->SetTag(i % 2 ? "CheckPoint" : "FuelCan");
      float a = glm::two_pi<float>() * i / 20.0f;
      o->transform().localPosition = i < 20
                                         ? glm::vec3(16.0f * std::cos(a), 0.5f, 16.0f * std::sin(a))
                                         : glm::vec3(-96.0f + 8.0f * (i % 26), 0.5f, 40.0f + 8.0f * (i / 26));
      if (i % 3) {
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {3.0f, 1.0f, 6.0f};
        box->Refresh();
      } else {
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->Refresh();
      }
    }
    car = GameObject::Create("Car")->AddComponent<CarController>();
    car->transform().localPosition = {-16, 0, 0};
    car->axes.steer = 0.4f;
    for (int i = 0; i < 300; ++i) Drive();  // under way
  }

  // Holds about 30 km/h round a circle of some 16 m through the ring of triggers.
  void Drive() {
    car->axes.throttle = car->speed() < 30.0f ? 0.6f : 0.0f;
    car->FixedUpdate();
    world.FixedStep(Clock::kFixedDelta);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.Drive();
  state.counters["speed_kmh"] = level.car->speed();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
