// The drivable cars and the town's traffic: low-poly bodies on the same four wheels, each with a
// silhouette of its own so a player tells them apart at a glance.
#include "engine/core/GameObject.h"
#include "engine/render/Meshes.h"
#include "game/art/ModelKit.h"

namespace game::ModelKit {
using namespace cs;
namespace {

using namespace Palette;

// Every car stands on these: the raycast car puts its wheel probes here.
constexpr float kAxleX = 0.84f, kAxleZ = 1.34f, kWheelY = 0.36f;

Material Solid(const glm::vec3& c) {
  return Material::Solid(c);
}

void Wheel(GameObject* car, const std::string& name, const glm::vec3& axle) {
  GameObject* wheel = Group(car, name, axle);
  // The tyre's axis is the cylinder's Y turned onto X; the six-sided hub shows the wheel turning.
  Part(wheel, "Tyre", Meshes::Cylinder(14), Solid(kDark), {}, {0.72f, 0.28f, 0.72f}, {0, 0, 90});
  Part(wheel, "Hub", Meshes::Cylinder(6), Solid(kGrey), {}, {0.40f, 0.30f, 0.40f}, {0, 0, 90});
}

GameObject* Chassis(GameObject* parent, const std::string& name) {
  GameObject* car = Group(parent, name, {});
  Wheel(car, "WheelVisual_FL", {-kAxleX, kWheelY, kAxleZ});
  Wheel(car, "WheelVisual_FR", {kAxleX, kWheelY, kAxleZ});
  Wheel(car, "WheelVisual_BL", {-kAxleX, kWheelY, -kAxleZ});
  Wheel(car, "WheelVisual_BR", {kAxleX, kWheelY, -kAxleZ});
  return car;
}

// Head- and taillights on the car's nose at `front` and tail at `back`, `spread` apart.
void Lights(GameObject* car, float front, float back, float y, float spread) {
  for (float side : {-1.0f, 1.0f}) {
    std::string s = side < 0 ? "L" : "R";
    Part(car, "Headlight_" + s, Meshes::Box(), Material::Glow({1.0f, 0.97f, 0.8f}), {side * spread, y, front},
         {0.36f, 0.14f, 0.04f});
    Part(car, "Taillight_" + s, Meshes::Box(), Material::Glow({0.95f, 0.12f, 0.1f}), {side * spread, y, back},
         {0.3f, 0.12f, 0.04f});
  }
}

void Bumpers(GameObject* car, float front, float back, float y, float width) {
  Part(car, "Bumper_F", Meshes::Box(), Solid(kDark), {0, y, front}, {width, 0.2f, 0.16f});
  Part(car, "Bumper_B", Meshes::Box(), Solid(kDark), {0, y, back}, {width, 0.2f, 0.16f});
}

}  // namespace

GameObject* Car(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  Part(car, "Body", Meshes::Box(), paint, {0, 0.64f, 0}, {1.8f, 0.56f, 4.2f});
  Part(car, "Hood", Meshes::TaperedBox(1.0f, 0.6f), paint, {0, 0.97f, 1.45f}, {1.76f, 0.12f, 1.2f});
  // Glass all round under a roof of the body's colour reads as windows from every side.
  Part(car, "Windows", Meshes::TaperedBox(0.86f, 0.66f), Solid(kGlass), {0, 1.2f, -0.25f},
       {1.62f, 0.54f, 2.3f});
  Part(car, "Roof", Meshes::Box(), paint, {0, 1.5f, -0.25f}, {1.44f, 0.08f, 1.58f});
  Bumpers(car, 2.12f, -2.12f, 0.42f, 1.84f);
  Lights(car, 2.1f, -2.1f, 0.73f, 0.64f);
  return car;
}

GameObject* Taxi(GameObject* parent, const std::string& name) {
  GameObject* taxi = Car(parent, kYellow, name);
  Part(taxi, "TaxiSign", Meshes::TaperedBox(0.8f, 0.7f), Material::Glow({1.0f, 0.95f, 0.7f}),
       {0, 1.65f, -0.3f}, {0.7f, 0.22f, 0.3f});
  // A chequered band along each flank, squares alternating dark and white.
  constexpr int kSquares = 8;
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < kSquares; ++i) {
      float z = -1.4f + 2.8f * (static_cast<float>(i) + 0.5f) / kSquares;
      Part(taxi, "Checker", Meshes::Box(), Solid(i % 2 ? kWhite : kDark), {side * 0.905f, 0.78f, z},
           {0.02f, 0.14f, 2.8f / kSquares});
    }
  return taxi;
}

GameObject* Racer(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  // A narrow tub with a pointed nose between bare wheels, wings front and back.
  Part(car, "Body", Meshes::Box(), paint, {0, 0.42f, -0.2f}, {0.7f, 0.36f, 2.9f});
  Part(car, "Nose", Meshes::TaperedBox(0.5f, 1.0f), paint, {0, 0.36f, 1.75f}, {0.52f, 0.24f, 1.1f},
       {-4, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    Part(car, "SidePod", Meshes::TaperedBox(0.7f, 0.8f), paint, {side * 0.5f, 0.38f, -0.3f},
         {0.34f, 0.32f, 1.3f});
    Part(car, "FrontWingPlate", Meshes::Box(), Solid(kDark), {side * 0.95f, 0.24f, 2.15f},
         {0.05f, 0.2f, 0.45f});
  }
  Part(car, "FrontWing", Meshes::Box(), Solid(kWhite), {0, 0.16f, 2.15f}, {1.9f, 0.05f, 0.42f});
  Part(car, "Cockpit", Meshes::Box(), Solid(kDark), {0, 0.62f, 0.05f}, {0.46f, 0.08f, 0.8f});
  Part(car, "Helmet", Meshes::Sphere(5, 8), Solid(kYellow), {0, 0.78f, -0.1f}, glm::vec3(0.3f));
  Part(car, "Airbox", Meshes::TaperedBox(0.6f, 0.4f), paint, {0, 0.8f, -0.75f}, {0.34f, 0.36f, 0.7f});
  for (float z : {kAxleZ, -kAxleZ})
    Part(car, "Arms", Meshes::Box(), Solid(kDark), {0, 0.4f, z}, {1.4f, 0.05f, 0.1f});
  for (float side : {-1.0f, 1.0f})
    Part(car, "WingPost", Meshes::Box(), Solid(kDark), {side * 0.3f, 0.78f, -1.95f}, {0.07f, 0.56f, 0.12f});
  Part(car, "RearWing", Meshes::Box(), paint, {0, 1.08f, -2.0f}, {1.5f, 0.08f, 0.42f});
  Part(car, "Taillight", Meshes::Box(), Material::Glow({0.95f, 0.12f, 0.1f}), {0, 0.5f, -1.66f},
       {0.2f, 0.1f, 0.04f});
  return car;
}

GameObject* Hatchback(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  // Short at both ends, the cabin running to an upright tail.
  Part(car, "Body", Meshes::Box(), paint, {0, 0.66f, 0}, {1.72f, 0.6f, 3.7f});
  Part(car, "Hood", Meshes::TaperedBox(1.0f, 0.5f), paint, {0, 1.0f, 1.35f}, {1.66f, 0.1f, 0.9f});
  Part(car, "Windows", Meshes::TaperedBox(0.88f, 0.8f), Solid(kGlass), {0, 1.26f, -0.5f},
       {1.56f, 0.6f, 2.5f});
  Part(car, "Roof", Meshes::Box(), paint, {0, 1.6f, -0.55f}, {1.38f, 0.08f, 2.0f});
  Part(car, "RoofSpoiler", Meshes::Box(), Solid(kDark), {0, 1.6f, -1.62f}, {1.3f, 0.06f, 0.2f});
  Bumpers(car, 1.87f, -1.87f, 0.42f, 1.76f);
  Lights(car, 1.86f, -1.86f, 0.78f, 0.6f);
  return car;
}

GameObject* Suv(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  // High and square, dark cladding low down, rails on the roof and a spare wheel on the tail.
  Part(car, "Cladding", Meshes::Box(), Solid(kDark), {0, 0.56f, 0}, {1.96f, 0.3f, 4.36f});
  Part(car, "Body", Meshes::Box(), paint, {0, 0.98f, 0}, {1.92f, 0.62f, 4.3f});
  Part(car, "Windows", Meshes::TaperedBox(0.94f, 0.88f), Solid(kGlass), {0, 1.6f, -0.35f},
       {1.8f, 0.62f, 3.0f});
  Part(car, "Roof", Meshes::Box(), paint, {0, 1.95f, -0.4f}, {1.7f, 0.08f, 2.7f});
  for (float side : {-1.0f, 1.0f})
    Part(car, "RoofRail", Meshes::Box(), Solid(kDark), {side * 0.72f, 2.05f, -0.4f}, {0.06f, 0.08f, 2.5f});
  Part(car, "SpareWheel", Meshes::Cylinder(12), Solid(kDark), {0, 1.05f, -2.26f}, {0.66f, 0.2f, 0.66f},
       {90, 0, 0});
  Bumpers(car, 2.2f, -2.2f, 0.5f, 1.98f);
  Lights(car, 2.16f, -2.16f, 1.05f, 0.7f);
  return car;
}

GameObject* Van(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  // A tall cargo box behind a short, low nose; windows only round the cab.
  Part(car, "CargoBox", Meshes::Box(), paint, {0, 1.34f, -0.45f}, {1.96f, 1.8f, 3.5f});
  Part(car, "Nose", Meshes::TaperedBox(1.0f, 0.6f), paint, {0, 0.8f, 1.7f}, {1.9f, 0.72f, 1.0f});
  Part(car, "Windscreen", Meshes::Box(), Solid(kGlass), {0, 1.62f, 1.33f}, {1.8f, 0.9f, 0.06f}, {-24, 0, 0});
  for (float side : {-1.0f, 1.0f})
    Part(car, "CabWindow", Meshes::Box(), Solid(kGlass), {side * 0.985f, 1.6f, 0.85f}, {0.02f, 0.6f, 0.8f});
  Part(car, "Stripe", Meshes::Box(), Solid(kOrange), {0, 1.12f, -0.6f}, {1.98f, 0.2f, 3.0f});
  Part(car, "DoorLine", Meshes::Box(), Solid(kDark), {0, 1.34f, -2.21f}, {0.04f, 1.5f, 0.02f});
  Bumpers(car, 2.22f, -2.22f, 0.45f, 1.98f);
  Lights(car, 2.2f, -2.2f, 0.85f, 0.7f);
  return car;
}

GameObject* SportsCar(GameObject* parent, const glm::vec3& bodyColor, const std::string& name) {
  GameObject* car = Chassis(parent, name);
  Material paint = Solid(bodyColor);
  // Low and wide, a long bonnet, a small cabin set back, a wing on the tail.
  Part(car, "Body", Meshes::Box(), paint, {0, 0.52f, 0}, {1.94f, 0.42f, 4.4f});
  Part(car, "Hood", Meshes::TaperedBox(1.0f, 0.7f), paint, {0, 0.78f, 1.15f}, {1.86f, 0.12f, 1.9f});
  Part(car, "Windows", Meshes::TaperedBox(0.82f, 0.5f), Solid(kGlass), {0, 0.98f, -0.55f},
       {1.6f, 0.42f, 1.8f});
  Part(car, "Roof", Meshes::Box(), paint, {0, 1.2f, -0.6f}, {1.28f, 0.06f, 0.9f});
  for (float side : {-1.0f, 1.0f}) {
    Part(car, "Stripe", Meshes::Box(), Solid(kWhite), {side * 0.22f, 0.85f, 1.15f}, {0.22f, 0.02f, 1.9f});
    Part(car, "Intake", Meshes::Box(), Solid(kDark), {side * 0.975f, 0.55f, -0.75f}, {0.02f, 0.2f, 0.7f});
    Part(car, "WingPost", Meshes::Box(), Solid(kDark), {side * 0.6f, 0.86f, -2.0f}, {0.08f, 0.26f, 0.08f});
  }
  Part(car, "RearWing", Meshes::Box(), Solid(kDark), {0, 1.0f, -2.02f}, {1.8f, 0.06f, 0.36f});
  Bumpers(car, 2.22f, -2.22f, 0.36f, 1.96f);
  Lights(car, 2.2f, -2.2f, 0.6f, 0.66f);
  return car;
}

GameObject* Vehicle(GameObject* parent, CarKind kind, const glm::vec3& color, const std::string& name) {
  switch (kind) {
    case CarKind::Taxi:
      return Taxi(parent, name);
    case CarKind::Racer:
      return Racer(parent, color, name);
    case CarKind::Hatchback:
      return Hatchback(parent, color, name);
    case CarKind::Suv:
      return Suv(parent, color, name);
    case CarKind::Van:
      return Van(parent, color, name);
    case CarKind::Sports:
      return SportsCar(parent, color, name);
    case CarKind::Sedan:
      break;
  }
  return Car(parent, color, name);
}

}  // namespace game::ModelKit
