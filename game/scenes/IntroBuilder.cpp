/*
 * Stages the cut-scene around a level's start pose and hands the pieces to a Task_1, which is
 * returned to the caller. Positions are given as distances ahead of and beside the start, so one
 * staging serves levels that face in different directions. The panel is the shared switch: the
 * shots and the gameplay camera each carry a ScreenCamera that refers to it. On return both the
 * panel and the gameplay interface are switched off.
 */
#include "game/scenes/IntroBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/art/ModelKit.h"
#include "game/flow/ScreenFaderSB.h"
#include "game/flow/Task_1.h"
#include "game/scenery/ScreenCamera.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace mk = ModelKit;
using cs::GameObject;
using namespace ui;

namespace {

// Axes laid on the ground at the level's start. Forward and right are horizontal unit vectors at
// right angles, and a negative side means left. The up offset follows the world's vertical.
struct Frame {
  glm::vec3 origin;
  glm::vec3 forward;
  glm::vec3 right;
  glm::vec3 At(float ahead, float side, float up = 0.0f) const {
    return origin + forward * ahead + right * side + glm::vec3(0.0f, up, 0.0f);
  }
};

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

Task_1* BuildIntro(GameObject* gamePlayPanel, GameObject* gameplayCamera, const GroundPose& start) {
  float heading = glm::radians(start.heading);
  glm::vec3 forward{std::sin(heading), 0.0f, std::cos(heading)};
  // Swapping the x and z of forward and negating one gives the right-hand side. At heading 0
  // forward is (0, 0, 1) and right is (1, 0, 0), so At(18, 7) lands 7 along x and 18 along z from
  // the start.
  Frame f{start.position, forward, {forward.z, 0.0f, -forward.x}};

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
  // Faces right, towards the side where Camera2 and Camera3 stand.
  customer->transform().SetRotation(cs::Transform::LookRotation(f.right));
  auto* animator = customer->AddComponent<cs::Animator>();
  animator->AddState("Idle", 1.0f);
  animator->AddState("Call", 2.0f);
  animator->AddState("Walk", 1.0f);
  // The trigger only leads from Idle to Call. Walk has no transition into it, so it has to be
  // entered some other way.
  animator->AddTransition({"Idle", "Call", {{"Call", cs::Animator::Condition::Kind::Trigger}}});
  task->customer = customer;

  // Both taxis share this spot and heading, so one can replace the other without a visible jump.
  // Taxi2 starts switched off to keep them from overlapping.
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

  // Created last shot first: of two shots shown at once, the one shown later is the eye.
  GameObject* shots = GameObject::Create("IntroShots");
  task->cameralast = Shot(shots, "cameralast", f.At(14.0f, -2.0f, 3.0f), curb, panel);
  task->Camera3 = Shot(shots, "Camera3", f.At(14.0f, 10.0f, 1.8f), pavement + glm::vec3(0, 1.5f, 0), panel);
  task->Camera2 = Shot(shots, "Camera2", f.At(22.0f, 9.5f, 1.7f), pavement + glm::vec3(0, 1.5f, 0), panel);
  task->Camera_Start = Shot(shots, "Camera_Start", f.At(-12.0f, -6.0f, 14.0f), f.At(16.0f, 4.0f), panel);
  // With these three off, Camera_Start is the only shot switched on at first, the high view from
  // behind and left of the start.
  task->cameralast->SetActive(false);
  task->Camera3->SetActive(false);
  task->Camera2->SetActive(false);

  GameObject* faderCanvas = ScreenCanvas("FaderCanvas", 10);
  GameObject* faderObject = FullScreen("FaderImage", faderCanvas);
  cs::Image* image = Fill(faderObject, {0, 0, 0, 0}, 0);
  // The image covers the whole screen even while transparent, so it is kept from catching clicks
  // meant for buttons such as SKIP.
  image->raycastTarget = false;
  faderObject->AddComponent<ScreenFaderSB>()->FaderImage = image;
  return task;
}

}  // namespace game
