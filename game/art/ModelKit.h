#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace cs {
class GameObject;
}  // namespace cs

namespace game {

// Builders of the town's props: each makes an object tree of MeshRenderers under `parent` (a scene
// root when null) and returns its root, which stands on the ground at its origin facing +Z.
namespace ModelKit {

// The town's colours: saturated and light, so the lit scene reads like painted toys.
namespace Palette {
constexpr glm::vec3 kRed{0.90f, 0.22f, 0.21f};
constexpr glm::vec3 kOrange{0.98f, 0.55f, 0.16f};
constexpr glm::vec3 kYellow{1.00f, 0.80f, 0.14f};
constexpr glm::vec3 kGreen{0.42f, 0.75f, 0.30f};
constexpr glm::vec3 kLeaf{0.30f, 0.66f, 0.27f};
constexpr glm::vec3 kBlue{0.22f, 0.50f, 0.90f};
constexpr glm::vec3 kSky{0.55f, 0.80f, 0.97f};
constexpr glm::vec3 kPurple{0.58f, 0.40f, 0.80f};
constexpr glm::vec3 kPink{0.95f, 0.55f, 0.66f};
constexpr glm::vec3 kWhite{0.96f, 0.96f, 0.94f};
constexpr glm::vec3 kCream{0.96f, 0.90f, 0.76f};
constexpr glm::vec3 kGrey{0.62f, 0.64f, 0.67f};
constexpr glm::vec3 kAsphalt{0.30f, 0.32f, 0.36f};
constexpr glm::vec3 kDark{0.14f, 0.15f, 0.17f};
constexpr glm::vec3 kGlass{0.32f, 0.50f, 0.64f};
constexpr glm::vec3 kSkin{0.96f, 0.76f, 0.60f};
constexpr glm::vec3 kWood{0.55f, 0.36f, 0.22f};
constexpr glm::vec3 kSnow{0.93f, 0.95f, 0.98f};
constexpr glm::vec3 kWater{0.12f, 0.30f, 0.48f};
constexpr glm::vec3 kConcrete{0.70f, 0.69f, 0.65f};
constexpr glm::vec3 kSand{0.86f, 0.78f, 0.58f};
constexpr glm::vec3 kBrick{0.66f, 0.33f, 0.24f};
constexpr glm::vec3 kLampLight{1.0f, 0.82f, 0.52f};  // sodium-warm, what the night lamps give
}  // namespace Palette

// One part: a child object `name` drawing `mesh` at a local pose (Euler degrees), scaled.
cs::GameObject* Part(cs::GameObject* parent, const std::string& name, const cs::MeshPtr& mesh,
                     const cs::Material& material, const glm::vec3& position, const glm::vec3& scale,
                     const glm::vec3& euler = glm::vec3(0.0f));

// An empty object `name` at a local position, to hang parts on.
cs::GameObject* Group(cs::GameObject* parent, const std::string& name, const glm::vec3& position);

// The cars all stand on the same four wheels, 2.68 m apart front to back and 1.68 m side to side:
// the children "WheelVisual_FL", "_FR", "_BL", "_BR", each centred on its axle (spin it about
// local X, steer it about local Y). Their bodies differ so each reads as its kind at a glance.
enum class CarKind { Sedan, Taxi, Racer, Hatchback, Suv, Van, Sports };

// A four-seat saloon, 4.2 m long: the town's traffic and parked cars.
cs::GameObject* Car(cs::GameObject* parent, const glm::vec3& bodyColor = Palette::kRed,
                    const std::string& name = "Car");
// The yellow car with a roof sign and a chequered stripe.
cs::GameObject* Taxi(cs::GameObject* parent, const std::string& name = "Taxi");
// An open-wheel racer: a narrow tub with a driver's helmet, bare wheels and two wings.
cs::GameObject* Racer(cs::GameObject* parent, const glm::vec3& bodyColor, const std::string& name = "Racer");
// Short at both ends, with an upright tail.
cs::GameObject* Hatchback(cs::GameObject* parent, const glm::vec3& bodyColor,
                          const std::string& name = "Hatchback");
// High and square with roof rails and a spare wheel on its tail.
cs::GameObject* Suv(cs::GameObject* parent, const glm::vec3& bodyColor, const std::string& name = "Suv");
// A tall cargo box behind a short nose.
cs::GameObject* Van(cs::GameObject* parent, const glm::vec3& bodyColor, const std::string& name = "Van");
// Low and wide with a long bonnet and a rear wing.
cs::GameObject* SportsCar(cs::GameObject* parent, const glm::vec3& bodyColor,
                          const std::string& name = "SportsCar");
// The car of `kind` (the taxi keeps its yellow whatever `color` says).
cs::GameObject* Vehicle(cs::GameObject* parent, CarKind kind, const glm::vec3& color,
                        const std::string& name);

struct PersonStyle {
  glm::vec3 shirt = Palette::kBlue;
  glm::vec3 trousers = Palette::kDark;
  glm::vec3 skin = Palette::kSkin;
  glm::vec3 hair = Palette::kWood;
};
// About 1.75 m tall; "Arm_L" and "Arm_R" hang from the shoulders so they can swing or wave.
cs::GameObject* Person(cs::GameObject* parent, const PersonStyle& style = {},
                       const std::string& name = "Person");

struct BuildingStyle {
  float width = 10.0f;
  float depth = 8.0f;
  int floors = 3;
  glm::vec3 wall = Palette::kCream;
  glm::vec3 roof = Palette::kRed;
  bool litWindows = false;  // at night the panes glow warm instead of showing the sky
};
// A block with a rim on its roof, rows of windows on every side and a door on its +Z side.
cs::GameObject* Building(cs::GameObject* parent, const BuildingStyle& style = {},
                         const std::string& name = "Building");

// A round leafy tree about 4 m tall at size 1.
cs::GameObject* Tree(cs::GameObject* parent, float size = 1.0f, const std::string& name = "Tree");
cs::GameObject* PineTree(cs::GameObject* parent, float size = 1.0f, const std::string& name = "PineTree");
cs::GameObject* TrafficCone(cs::GameObject* parent, const std::string& name = "TrafficCone");
// A striped road barrier across X, 2 m wide.
cs::GameObject* Barrier(cs::GameObject* parent, const std::string& name = "Barrier");
cs::GameObject* Barrel(cs::GameObject* parent, const glm::vec3& color = Palette::kOrange,
                       const std::string& name = "Barrel");
// A lamp post whose arm reaches over +Z.
cs::GameObject* StreetLamp(cs::GameObject* parent, const std::string& name = "StreetLamp");
// A straight road along Z with a dashed centre line and raised pavements on both sides.
cs::GameObject* Road(cs::GameObject* parent, float length, float width = 8.0f,
                     const std::string& name = "Road");
// A shipping container, 6 m long, ribbed along its sides.
cs::GameObject* Container(cs::GameObject* parent, const glm::vec3& color,
                          const std::string& name = "Container");
// A wooden crate, 1.2 m a side.
cs::GameObject* Crate(cs::GameObject* parent, const std::string& name = "Crate");
// A short iron post with a cap, as on a quay or a kerb.
cs::GameObject* Bollard(cs::GameObject* parent, const std::string& name = "Bollard");
// A park bench along X.
cs::GameObject* Bench(cs::GameObject* parent, const std::string& name = "Bench");
cs::GameObject* Bin(cs::GameObject* parent, const glm::vec3& color, const std::string& name = "Bin");
// A box of flowers on a low concrete base.
cs::GameObject* Planter(cs::GameObject* parent, const glm::vec3& flowers,
                        const std::string& name = "Planter");
// A flat rectangle on the ground along Z, drawn just above it.
cs::GameObject* Patch(cs::GameObject* parent, float width, float length, const glm::vec3& color,
                      const std::string& name = "Patch");
// A solid strip along Z standing on the ground.
cs::GameObject* Wall(cs::GameObject* parent, float length, float height, float thickness,
                     const glm::vec3& color, const std::string& name = "Wall");

// A flat square of grass, `size` metres on a side.
cs::GameObject* Ground(cs::GameObject* parent, float size, const glm::vec3& color = Palette::kGreen,
                       const std::string& name = "Ground");

}  // namespace ModelKit
}  // namespace game
