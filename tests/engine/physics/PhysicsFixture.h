#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace cs::test {

// Records the trigger events its object receives, with the tag of the other collider and the step.
struct TriggerLog : Component {
  struct Entry {
    char kind;  // 'E'nter, 'S'tay, 'X' exit
    std::string tag;
    std::uint64_t step;
  };
  std::vector<Entry> entries;

  void OnTriggerEnter(Collider& c) override { Add('E', c); }
  void OnTriggerStay(Collider& c) override { Add('S', c); }
  void OnTriggerExit(Collider& c) override { Add('X', c); }

  int Count(char kind, const std::string& tag = "") const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind && (tag.empty() || e.tag == tag);
    return n;
  }
  void Add(char kind, Collider& c) {
    entries.push_back({kind, c.gameObject().tag(), PhysicsWorld::Current()->stepCount()});
  }
};

// Flat ground at y = 0: a two-triangle mesh, since rays lose precision against huge boxes.
inline GameObject* MakeGround(float size = 4000.0f) {
  GameObject* g = GameObject::Create("Ground");
  float h = size / 2;
  auto* mesh = g->AddComponent<MeshCollider>();
  mesh->SetTriangles({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {-h, 0, -h}, {h, 0, h}, {h, 0, -h}});
  mesh->Refresh();
  return g;
}

template <class Shape>
Shape* AddShape(GameObject* o, bool trigger) {
  auto* s = o->AddComponent<Shape>();
  s->isTrigger = trigger;
  s->Refresh();
  return s;
}

inline CarController* MakeCar(const CarTuning& tuning = {}, glm::vec3 at = {0, 0, 0},
                              float yawDegrees = 0.0f) {
  GameObject* o = GameObject::Create("Car");
  o->transform().localPosition = at;
  o->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  return o->AddComponent<CarController>(tuning);
}

struct PhysicsTest : ::testing::Test {
  Engine engine;
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

  // Steps whole fixed steps: 3 frames of 1/60 s are 2.5 steps, so count the world's own steps.
  void Steps(int n) {
    std::uint64_t end = world.stepCount() + n;
    while (world.stepCount() < end) engine.Step();
  }
};

}  // namespace cs::test
