#include "game/scenes/IntroBuilder.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/art/ModelKit.h"
#include "game/common/BannerClearance.h"
#include "game/flow/ScreenFaderSB.h"
#include "game/flow/Task_1.h"
#include "game/scenery/ScreenCamera.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace mk = ModelKit;
using cs::GameObject;
using namespace ui;

namespace {

// Ground axes at the start; the fare stands `side` of the road (+1 right, -1 left), `shift`
// metres further along it than where it is written.
struct Frame {
  glm::vec3 origin;
  glm::vec3 forward;
  glm::vec3 right;
  float side = 1.0f;
  float shift = 0.0f;
  glm::vec3 At(float ahead, float across, float up = 0.0f) const {
    return origin + forward * (ahead + shift) + right * (across * side) + glm::vec3(0.0f, up, 0.0f);
  }
};

constexpr float kStep = 0.25f;  // metres between the points a sight line is tested at

bool Sees(const StreetsData& streets, glm::vec3 eye, glm::vec3 subject) {
  int steps = static_cast<int>(glm::length(subject - eye) / kStep);
  for (int i = 0; i <= steps; ++i)
    if (scenery::Solid(streets,
                       glm::mix(eye, subject, static_cast<float>(i) / static_cast<float>(std::max(steps, 1))),
                       0.2f))
      return false;
  return true;
}

// The eye moved toward its subject until nothing stands between them, as far as the subject's
// own surroundings allow; an open view keeps the eye where it is.
glm::vec3 Clear(const StreetsData& streets, glm::vec3 eye, glm::vec3 subject) {
  if (Sees(streets, eye, subject)) return eye;
  glm::vec3 toward = glm::normalize(eye - subject);
  glm::vec3 reach = subject;
  for (float d = kStep; d < glm::length(eye - subject); d += kStep) {
    glm::vec3 p = subject + toward * d;
    if (scenery::Solid(streets, p, 0.5f)) break;
    reach = p;
  }
  return reach;
}

// One shot: where the eye stands and what it looks at.
struct Aim {
  glm::vec3 eye;
  glm::vec3 subject;
};

// The shots, last shown first (of two shots shown at once, the one shown later is the eye).
std::array<Aim, 4> Aims(const Frame& f) {
  glm::vec3 curb = f.At(24.0f, 3.5f), fare = f.At(18.0f, 7.0f, 1.5f);
  return {Aim{f.At(14.0f, -2.0f, 3.0f), curb}, Aim{f.At(14.0f, 10.0f, 1.8f), fare},
          Aim{f.At(22.0f, 9.5f, 1.7f), fare}, Aim{f.At(-12.0f, -6.0f, 14.0f), f.At(16.0f, 4.0f)}};
}

int BlockedShots(const StreetsData& streets, const Frame& f) {
  int blocked = scenery::Solid(streets, f.At(18.0f, 7.0f), 0.5f) ? 1 : 0;
  for (const Aim& aim : Aims(f)) blocked += Sees(streets, aim.eye, aim.subject) ? 0 : 1;
  return blocked;
}

// The position is set before LookAt because the viewing direction depends on where the shot
// stands.
GameObject* Shot(GameObject* parent, const std::string& name, glm::vec3 position, glm::vec3 lookAt,
                 GameObject* panel) {
  auto* shot = GameObject::Create(name, parent);
  shot->transform().SetPosition(position);
  shot->transform().LookAt(lookAt);
  shot->AddComponent<cs::Camera>()->fieldOfView = 50.0f;
  shot->AddComponent<ScreenCamera>()->screen = panel;
  return shot;
}

}  // namespace

Task_1* BuildIntro(GameObject* gamePlayPanel, GameObject* gameplayCamera, const GroundPose& start,
                   const StreetsData& streets) {
  float heading = glm::radians(start.heading);
  glm::vec3 forward{std::sin(heading), 0.0f, std::cos(heading)};
  // The written place first; where houses, walls or parked cars hide it, the first of the
  // others, further up the road and then across it, that leaves fewer shots hidden.
  Frame f{start.position, forward, {forward.z, 0.0f, -forward.x}};
  int hidden = BlockedShots(streets, f);
  for (float shift : {0.0f, 8.0f, 16.0f})
    for (float side : {1.0f, -1.0f}) {
      Frame other = f;
      other.side = side;
      other.shift = shift;
      if (int n = hidden ? BlockedShots(streets, other) : 0; n < hidden) {
        hidden = n;
        f = other;
      }
    }

  GameObject* root = GameObject::Create("Intro");
  auto* task = root->AddComponent<Task_1>();

  GameObject* panelCanvas = ScreenCanvas("IntroCanvas", 5);
  GameObject* panel = FullScreen("Animation_Panel", panelCanvas);
  Card("TopBar", panel, {kTopCenter, kTopCenter, {0, 0}, {1400, 90}}, {0, 0, 0, 1}, 0);
  Card("BottomBar", panel, {kBottomCenter, kBottomCenter, {0, 0}, {1400, 90}}, {0, 0, 0, 1}, 0);
  Label("Caption", panel, {kBottomCenter, kBottomCenter, {0, 22}, {900, 46}}, "A NEW FARE IS WAITING...", 28,
        kWhite);
  Task_1* t = task;
  GameObject* skip = &OnlyButton(MakeButton("SkipBtn", panel, {kTopRight, kTopRight, {-30, -14}, {180, 62}},
                                            "SKIP", kYellow, [t] { t->Skip_Button(); }))
                          ->gameObject();
  skip->AddComponent<BannerClearance>();  // a phone's banner spans the top right corner too
  // Upright, that banner and the button under it take a deeper bar.
  Relayout(panel, CanvasFit::Layout::Portrait, {{"TopBar", {kTopCenter, kTopCenter, {0, 0}, {1400, 160}}}});
  panel->SetActive(false);
  task->Animation_Panel = panel;
  task->SkipBtn = skip;
  task->GamePlay_Panel = gamePlayPanel;
  if (gamePlayPanel) gamePlayPanel->SetActive(false);
  if (gameplayCamera) {
    auto* yield = gameplayCamera->AddComponent<ScreenCamera>();
    yield->screen = panel;
    yield->whileHidden = true;
  }

  GameObject* props = GameObject::Create("IntroProps");
  task->props = props;
  glm::vec3 pavement = f.At(18.0f, 7.0f);
  GameObject* customer = mk::Person(props, {mk::Palette::kPink, mk::Palette::kDark}, "customer");
  customer->transform().SetPosition(pavement);
  customer->transform().SetRotation(cs::Transform::LookRotation(f.right * f.side));
  auto* animator = customer->AddComponent<cs::Animator>();
  animator->AddState("Idle", 1.0f);
  animator->AddState("Call", 2.0f);
  animator->AddState("Walk", 1.0f);
  animator->AddTransition({"Idle", "Call", {{"Call", cs::Animator::Condition::Kind::Trigger}}});
  task->customer = customer;

  glm::vec3 curb = f.At(24.0f, 3.5f);
  GameObject* taxi1 = mk::Taxi(props, "Taxi1");
  taxi1->transform().SetPosition(curb);
  taxi1->transform().SetRotation(cs::Transform::LookRotation(f.forward));
  GameObject* taxi2 = mk::Car(props, mk::Palette::kYellow, "Taxi2");
  taxi2->transform().SetPosition(curb);
  taxi2->transform().SetRotation(cs::Transform::LookRotation(f.forward));
  taxi2->SetActive(false);
  task->Taxi1 = taxi1;
  task->Taxi2 = taxi2;
  GameObject* endPoint =
      mk::Part(props, "Femeale_EndPoint", cs::Meshes::Cylinder(24), cs::Material::Glow(mk::Palette::kYellow),
               f.At(24.0f, 9.0f, 0.05f), {3.0f, 0.1f, 3.0f});
  endPoint->SetActive(false);
  task->Femeale_EndPoint = endPoint;

  GameObject* shots = GameObject::Create("IntroShots");
  std::array<GameObject*, 4> made{};
  const char* names[] = {"cameralast", "Camera3", "Camera2", "Camera_Start"};
  std::array<Aim, 4> aims = Aims(f);
  for (std::size_t i = 0; i < aims.size(); ++i)
    made[i] = Shot(shots, names[i], Clear(streets, aims[i].eye, aims[i].subject), aims[i].subject, panel);
  task->cameralast = made[0];
  task->Camera3 = made[1];
  task->Camera2 = made[2];
  task->Camera_Start = made[3];
  task->cameralast->SetActive(false);
  task->Camera3->SetActive(false);
  task->Camera2->SetActive(false);

  GameObject* faderCanvas = ScreenCanvas("FaderCanvas", 10);
  GameObject* faderObject = FullScreen("FaderImage", faderCanvas);
  cs::Image* image = Fill(faderObject, {0, 0, 0, 0}, 0);
  image->raycastTarget = false;
  faderObject->AddComponent<ScreenFaderSB>()->FaderImage = image;
  return task;
}

}  // namespace game
