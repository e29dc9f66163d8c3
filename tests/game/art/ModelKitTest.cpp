/*
 * Builds the models straight from ModelKit in a bare engine, without a level, and checks their
 * geometry: where the wheels of each kind of car sit, and how low the vertices of each prop reach
 * in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ModelKit.h"

using namespace cs;
using namespace game;

TEST(ModelKitTest, CarHasFourNamedWheelsOnTheirCorners) {
  Engine engine;
  using ModelKit::CarKind;
  for (CarKind kind : {CarKind::Sedan, CarKind::Taxi, CarKind::Racer, CarKind::Hatchback, CarKind::Suv,
                       CarKind::Van, CarKind::Sports}) {
    GameObject* car =
        ModelKit::Vehicle(nullptr, kind, ModelKit::Palette::kRed, "Kind" + std::to_string(int(kind)));
    SCOPED_TRACE(car->name());
    struct Wheel {
      const char* name;
      float side, end;  // -1 left / back, +1 right / front
    };
    for (Wheel w : {Wheel{"WheelVisual_FL", -1, 1},
                    {"WheelVisual_FR", 1, 1},
                    {"WheelVisual_BL", -1, -1},
                    {"WheelVisual_BR", 1, -1}}) {
      GameObject* wheel = car->Child(w.name);
      ASSERT_NE(wheel, nullptr) << w.name;
      glm::vec3 p = wheel->transform().localPosition;
      // Just the sign is compared: WheelVisual_FL has side -1, so its x must not be above zero,
      // and an x of exactly 0 would pass as left.
      EXPECT_EQ(p.x > 0, w.side > 0) << w.name;
      EXPECT_EQ(p.z > 0, w.end > 0) << w.name;
      // The holder must start unturned, because a turn baked into it would be lost or added to
      // when other code sets its rotation. The mesh may therefore sit on the holder or below it.
      EXPECT_EQ(wheel->transform().localRotation, glm::quat(1, 0, 0, 0)) << "others turn this object";
      EXPECT_NE(wheel->GetComponentInChildren<MeshRenderer>(), nullptr);
    }
  }
}

// Every prop stands on the ground at its origin: nothing sinks far below it, everything has parts.
TEST(ModelKitTest, PropsStandOnTheGround) {
  Engine engine;
  const std::pair<const char*, GameObject*> props[] = {
      {"car", ModelKit::Car(nullptr)},          {"taxi", ModelKit::Taxi(nullptr)},
      {"person", ModelKit::Person(nullptr)},    {"building", ModelKit::Building(nullptr)},
      {"tree", ModelKit::Tree(nullptr, 1.5f)},  {"pine", ModelKit::PineTree(nullptr)},
      {"cone", ModelKit::TrafficCone(nullptr)}, {"barrier", ModelKit::Barrier(nullptr)},
      {"barrel", ModelKit::Barrel(nullptr)},    {"lamp", ModelKit::StreetLamp(nullptr)},
  };
  for (auto [name, root] : props) {
    SCOPED_TRACE(name);
    std::vector<MeshRenderer*> parts;
    root->GetComponentsInChildren(parts);
    // With no parts the loop below would leave the lowest point at its start value of 1e9.
    ASSERT_GE(parts.size(), 3u);
    float lowest = 1e9f;
    for (MeshRenderer* r : parts) {
      // Vertices are measured after the full chain of parent transforms, so a part's own offset,
      // turn and scale count.
      glm::mat4 m = r->transform().LocalToWorld();
      for (const Vertex& v : r->mesh->vertices())
        lowest = std::min(lowest, glm::vec3(m * glm::vec4(v.position, 1)).y);
    }
    // The tolerance works both ways: a prop that floats by more than 0.02 fails like one that
    // sinks.
    EXPECT_NEAR(lowest, 0.0f, 0.02f);
  }
}
