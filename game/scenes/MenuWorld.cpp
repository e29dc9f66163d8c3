// The 3D world behind the menu screens: a small town circled by the menu camera, spectators by
// the start line, the garage whose turntable shows the car screen's car, and a camera per screen.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Meshes.h"
#include "game/art/ModelKit.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UIController.h"
#include "game/scenery/CamRotation.h"
#include "game/scenery/CharacterRotation.h"
#include "game/scenery/DanceController.h"
#include "game/scenery/ScreenCamera.h"
#include "game/scenery/ShowcaseFraming.h"
#include "game/scenery/StateBehaviour.h"
#include "game/scenery/TouchDragArea.h"
#include "game/scenes/MenuScreens.h"

namespace game {
namespace mk = ModelKit;
using cs::GameObject;

namespace {

constexpr glm::vec3 kGaragePosition{400.0f, 0.0f, 0.0f};  // out of sight of the town

GameObject* Marker(const std::string& name, glm::vec3 position, glm::vec3 lookAt,
                   GameObject* parent = nullptr) {
  auto* marker = GameObject::Create(name, parent);
  marker->transform().SetPosition(position);
  marker->transform().LookAt(lookAt);
  return marker;
}

GameObject* CameraAt(const std::string& name, glm::vec3 position, glm::vec3 lookAt) {
  GameObject* object = Marker(name, position, lookAt);
  object->AddComponent<cs::Camera>();
  return object;
}

// A spectator who cheers and rallies in turn, picking again at the end of each animation.
void Spectator(GameObject* parent, const std::string& name, glm::vec3 position, glm::vec3 shirt) {
  mk::PersonStyle style;
  style.shirt = shirt;
  GameObject* person = mk::Person(parent, style, name);
  person->transform().localPosition = position;
  person->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto* animator = person->AddComponent<cs::Animator>();
  animator->AddState("Idle", 0.5f, false);
  animator->AddState("Cheering", 1.6f, false);
  animator->AddState("Rallying", 2.2f, false);
  for (const char* state : {"Cheering", "Rallying"}) {
    animator->AddTransition(
        {cs::Animator::kAnyState, state, {{state, cs::Animator::Condition::Kind::IsTrue}}, true, 1.0f});
  }
  person->AddComponent<DanceController>();
  person->AddComponent<StateBehaviour>();
}

void BuildTown(GameObject* town) {
  mk::Ground(town, 240.0f);
  mk::Road(town, 200.0f, 10.0f, "MainStreet");
  GameObject* cross = mk::Road(town, 200.0f, 10.0f, "CrossStreet");
  cross->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  const glm::vec3 walls[] = {mk::Palette::kCream, mk::Palette::kPink, mk::Palette::kSky, mk::Palette::kWhite};
  const glm::vec3 roofs[] = {mk::Palette::kRed, mk::Palette::kBlue, mk::Palette::kGreen,
                             mk::Palette::kOrange};
  int n = 0;
  for (float x : {-24.0f, 24.0f})
    for (float z : {-40.0f, -20.0f, 20.0f, 40.0f}) {
      mk::BuildingStyle style{12.0f, 10.0f, 2 + n % 4, walls[n % 4], roofs[(n + 1) % 4]};
      GameObject* b = mk::Building(town, style, "Building" + std::to_string(++n));
      b->transform().localPosition = {x, 0.0f, z};
      b->transform().SetLocalEulerAngles({0.0f, x < 0 ? 90.0f : -90.0f, 0.0f});
    }
  for (float z : {-60.0f, -30.0f, 30.0f, 60.0f})
    for (float x : {-9.0f, 9.0f}) mk::Tree(town, 1.0f)->transform().localPosition = {x, 0.0f, z};
  for (float z : {-12.0f, 12.0f}) mk::StreetLamp(town)->transform().localPosition = {7.0f, 0.0f, z};
  mk::Taxi(town, "ParkedTaxi")->transform().localPosition = {2.5f, 0.0f, 6.0f};
  GameObject* crowd = GameObject::Create("Spectators", town);
  crowd->transform().localPosition = {-8.0f, 0.0f, 14.0f};
  const glm::vec3 shirts[] = {mk::Palette::kRed, mk::Palette::kYellow, mk::Palette::kPurple,
                              mk::Palette::kGreen};
  for (int i = 0; i < 4; ++i)
    Spectator(crowd, "Spectator" + std::to_string(i + 1), {1.2f * static_cast<float>(i), 0.0f, 0.0f},
              shirts[i]);
}

// The garage: a lit room whose turntable carries one model per car, only the shown one active.
GameObject* BuildGarage(CarSelectionUI& cars, const MenuContent& content) {
  GameObject* garage = GameObject::Create("Garage");
  garage->transform().localPosition = kGaragePosition;
  // Floor and wall reach past the widest window's view, so no sky shows round them: the camera
  // comes near the car in a wide window, and its view's edge runs almost along the wall.
  mk::Ground(garage, 400.0f, mk::Palette::kGrey, "Floor");
  mk::Part(garage, "BackWall", cs::Meshes::Box(), cs::Material::Solid(mk::Palette::kDark),
           {0.0f, 12.0f, 9.0f}, {400.0f, 24.0f, 0.4f});
  mk::Part(garage, "Turntable", cs::Meshes::Cylinder(32), cs::Material::Solid(mk::Palette::kAsphalt),
           {0.0f, 0.05f, 0.0f}, {8.0f, 0.1f, 8.0f});
  GameObject* turntable = GameObject::Create("Showcase", garage);
  turntable->AddComponent<CharacterRotation>();
  for (std::size_t i = 0; i < content.cars.size(); ++i) {
    const CarData& car = content.cars[i];
    std::string name = "Car" + std::to_string(i);
    // The same builder as the gameplay scene's, so the car shown is the car driven.
    GameObject* model = mk::Vehicle(turntable, car.model, car.color, name);
    model->transform().localPosition = {0.0f, 0.1f, 0.0f};
    model->transform().SetLocalEulerAngles({0.0f, 235.0f, 0.0f});  // three-quarters from the front
    model->SetActive(false);
    cars.cars.push_back(model);
  }
  return turntable;
}

}  // namespace

void BuildMenuWorld(MainMenuManager& menu, GameObject* missionScreen, const MenuContent& content) {
  auto* sun = Marker("Sun", {0, 0, 0}, {0.4f, -1.0f, 0.6f});
  sun->AddComponent<cs::Light>();

  GameObject* town = GameObject::Create("Town");
  BuildTown(town);
  GameObject* centre = Marker("TownCenter", {0.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 1.0f});

  if (auto* screen = menu.carSelectionUI.get()) {
    auto* cars = screen->GetComponent<CarSelectionUI>();
    GameObject* turntable = BuildGarage(*cars, content);
    if (auto* drag = screen->FindPath("DragArea"))
      drag->GetComponent<TouchDragArea>()->showcase = turntable->GetComponent<CharacterRotation>();
    // Three-quarters from the front and a little above; the framing slides it until the car
    // stands in the room the car screen's cards leave.
    GameObject* eye = CameraAt("GarageCamera", kGaragePosition + glm::vec3(-4.2f, 2.4f, -8.6f),
                               kGaragePosition + glm::vec3(0.0f, 0.8f, 0.0f));
    eye->AddComponent<ScreenCamera>()->screen = screen;
    auto* framing = eye->AddComponent<ShowcaseFraming>();
    framing->showcase = turntable;
    framing->screen = screen;
  }

  GameObject* missionEye = CameraAt("MissionCamera", {0.0f, 40.0f, -60.0f}, {0.0f, 0.0f, 0.0f});
  missionEye->AddComponent<ScreenCamera>()->screen = missionScreen;
  if (auto* shell = missionScreen->parent()->GetComponent<UIController>()) {
    shell->CamPosition = missionEye;
    shell->Targetposition = {Marker("MissionTargetOverview", {0.0f, 40.0f, -60.0f}, {0.0f, 0.0f, 0.0f}),
                             Marker("MissionTargetStreet", {6.0f, 6.0f, -18.0f}, {0.0f, 1.0f, 6.0f})};
  }

  // Last, so the screens' own cameras take precedence while they show. High and wide of the
  // town: below it the orbit would run through the houses and a roof would fill the picture.
  GameObject* menuEye = CameraAt("MenuCamera", {0.0f, 30.0f, -52.0f}, {0.0f, 2.0f, 0.0f});
  auto* orbit = menuEye->AddComponent<CamRotation>();
  orbit->center = centre;
  orbit->radius = 58.0f;
  orbit->radiusSpeed = 2.0f;
  orbit->rotationSpeed = 6.0f;
}

}  // namespace game
