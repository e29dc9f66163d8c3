#include "game/scenes/CarBuilder.h"

#include "engine/physics/CarController.h"
#include "engine/render/Meshes.h"
#include "engine/render/PointLight.h"
#include "game/art/ModelKit.h"
#include "game/content/CarCatalog.h"
#include "game/vehicle/ArrowPointer.h"
#include "game/vehicle/EngineNote.h"
#include "game/vehicle/Headlights.h"
#include "game/vehicle/PlayerController.h"

namespace game {
namespace {

// Depth-first search that tests the object itself before its children and returns the first match,
// or null when there is none.
cs::GameObject* FindByName(cs::GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (auto& child : o.children())
    if (cs::GameObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

cs::GameObject* BuildCar(cs::GameObject* parent, const CarData& data) {
  namespace Kit = ModelKit;
  cs::GameObject* car = cs::GameObject::Create(data.name, parent);
  car->SetActive(false);
  car->SetTag("Player");
  cs::GameObject* model = Kit::Vehicle(car, data.model, data.color, "Model");

  // The car's wheel probes carry the model's wheels, so they spin and steer with the physics.
  const cs::CarTuning& t = data.tuning;
  for (int i = 0; i < cs::CarController::kWheels; ++i) {
    cs::GameObject* probe = cs::GameObject::Create(cs::CarController::kWheelTags[i], car);
    float side = i % 2 == 0 ? -1.0f : 1.0f, end = i < 2 ? 1.0f : -1.0f;
    probe->transform().localPosition = {side * t.track / 2, t.wheelRadius, end * t.wheelBase / 2};
    if (cs::GameObject* wheel = FindByName(*model, cs::CarController::kVisualNames[i])) {
      wheel->SetParent(probe, false);
      wheel->transform().localPosition = glm::vec3(0.0f);
    }
  }

  car->AddComponent<cs::CarController>(t);
  auto* player = car->AddComponent<PlayerController>();
  player->fuelRange = data.fuelCapacity;
  car->AddComponent<ArrowPointer>();
  EngineNote::AddTo(car);
  // One beam from the front, wide as both lamps and dipped a little onto the road: at night the
  // renderer lights with one spot. A night level switches it on.
  auto* headlights = car->AddComponent<Headlights>();
  cs::GameObject* beam = cs::GameObject::Create("HeadlightBeam", car);
  beam->transform().localPosition = {0.0f, 0.75f, 2.2f};
  beam->transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  auto* light = beam->AddComponent<cs::PointLight>();
  light->color = {1.0f, 0.95f, 0.82f};
  // Bright: the road meets the beam at a grazing angle.
  light->intensity = 6.0f;
  light->range = 28.0f;
  light->coneDegrees = 30.0f;
  headlights->beams.push_back(light);
  headlights->SetOn(false);

  cs::GameObject* arrow = cs::GameObject::Create("Arrow", car);
  arrow->SetTag("Arrow");
  arrow->transform().localPosition = {0.0f, 2.3f, 0.0f};
  // A flat plate, turned by ArrowPointer to face the camera: edge-on it would vanish.
  cs::GameObject* face = cs::GameObject::Create("Face", arrow);
  Kit::Part(face, "Head", cs::Meshes::Cone(), cs::Material::Glow(Kit::Palette::kGreen), {0.0f, 0.0f, 0.5f},
            {1.2f, 1.0f, 0.16f}, {90.0f, 0.0f, 0.0f});
  Kit::Part(face, "Shaft", cs::Meshes::Box(), cs::Material::Glow(Kit::Palette::kGreen), {0.0f, 0.0f, -0.35f},
            {0.4f, 0.12f, 0.9f});
  return car;
}

}  // namespace game
