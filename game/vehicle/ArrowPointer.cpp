#include "game/vehicle/ArrowPointer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"

namespace game {

void ArrowPointer::Start() {
  arrowPointer = cs::Engine::Current().FindWithTag("Arrow");
}

void ArrowPointer::Update() {
  if (localCounter < 0 || localCounter >= static_cast<int>(ArrowtargetList.size())) return;
  cs::GameObject* target = ArrowtargetList[localCounter].get();
  if (!target || !arrowPointer) return;
  // Level with the arrow: pointed down at a marker close by, it would be seen end-on as a disc.
  glm::vec3 at = target->transform().position();
  at.y = arrowPointer->transform().position().y;
  arrowPointer->transform().LookAt(at);
}

void ArrowPointer::LateUpdate() {
  cs::GameObject* arrow = arrowPointer.get();
  cs::GameObject* bay = keepClearOf.get();
  if (!arrow) return;
  if (!camera_) camera_ = cs::Camera::Active(cs::Engine::Current());
  FaceCamera(*arrow);
  glm::vec2 screen = cs::Canvas::ScreenSize();
  bool clear = true;
  if (bay && bay->activeInHierarchy()) {
    // At the bay there is nowhere left to point; the bay and its ring take over.
    glm::vec3 gap = bay->transform().position() - arrow->transform().position();
    clear = glm::length(glm::vec2(gap.x, gap.z)) > kNearBay;
  }
  cs::GameObject* face = arrow->FindPath("Face");
  if (face) face->transform().localPosition.y = 0.0f;
  if (clear && bay && bay->activeInHierarchy() && camera_ && screen.x > 0.0f && screen.y > 0.0f) {
    auto bayRect = camera_->ScreenRectOf(bayParts_.For(*bay), screen);
    // A bay ahead lies behind the arrow on screen: the arrow rises over it, as far as it may.
    for (float lift = 0.0f; lift <= kMaxLift + 1e-3f; lift += kMaxLift / 8.0f) {
      if (face) face->transform().localPosition.y = lift;
      auto arrowRect = camera_->ScreenRectOf(arrowParts_.For(*arrow), screen, true);
      clear = !arrowRect || !bayRect || !arrowRect->Overlaps(bayRect->Inflated(kClearance));
      if (clear || !face) break;
    }
  }
  ShowArrow(clear);
}

void ArrowPointer::FaceCamera(cs::GameObject& arrow) const {
  cs::GameObject* face = arrow.FindPath("Face");
  if (!face || !camera_) return;
  const cs::Transform& t = arrow.transform();
  float rise = glm::radians(kRise);
  glm::vec3 along = glm::normalize(t.forward() * std::cos(rise) + glm::vec3(0, 1, 0) * std::sin(rise));
  // The plate's normal: the way to the camera, less its part along the arrow.
  glm::vec3 toCamera = camera_->transform().position() - t.position();
  glm::vec3 normal = toCamera - glm::dot(toCamera, along) * along;
  if (glm::length(normal) < 1e-3f) return;
  face->transform().SetRotation(cs::Transform::LookRotation(along, glm::normalize(normal)));
}

const std::vector<cs::Ref<cs::MeshRenderer>>& ArrowPointer::Parts::For(cs::GameObject& root) {
  // The list is rebuilt only when a different object is passed in, which spares a search of the
  // children every frame.
  if (of.get() == &root) return renderers;
  of = &root;
  std::vector<cs::MeshRenderer*> found;
  root.GetComponentsInChildren(found, true);
  renderers.assign(found.begin(), found.end());
  return renderers;
}

void ArrowPointer::ShowArrow(bool shown) {
  // Renderers are touched only on a change; shown_ starts true, so they are expected to start
  // enabled.
  if (shown == shown_ || !arrowPointer) return;
  shown_ = shown;
  std::vector<cs::MeshRenderer*> parts;
  arrowPointer->GetComponentsInChildren(parts);
  for (cs::MeshRenderer* part : parts) part->SetEnabled(shown);
}

void ArrowPointer::OnTriggerEnter(cs::Collider& other) {
  if (!other.gameObject().CompareTag("GreenPointer")) return;
  // Stops at the last target: with three entries the index goes 0, 1, 2 and stays at 2.
  if (localCounter + 1 != static_cast<int>(ArrowtargetList.size())) ++localCounter;
  cs::Engine::Current().Destroy(&other.gameObject());
}

}  // namespace game
