/*
 * Projects a world position to screen pixels and converts it to canvas units, stopping early when
 * the canvas, target or camera is absent, so the element then keeps its last place.
 */
#include "game/gameplay_ui/WorldMarker.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WorldMarker::LateUpdate() {
  auto* rt = GetComponent<cs::RectTransform>();
  cs::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || !target) return;
  if (!camera_) camera_ = cs::Camera::Active(cs::Engine::Current());
  if (!camera_) return;
  glm::vec2 screen = cs::Canvas::ScreenSize();
  glm::vec3 p = camera_->WorldToScreenPoint(target->transform().position() + offset, screen);
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
  // Screen pixels become canvas units here: at a scale factor of 2, pixel 800 is placed at 400.
  rt->anchoredPosition =
      p.z > camera_->nearClipPlane ? glm::vec2(p) / canvas->scaleFactor() : glm::vec2(-1e5f);
}

}  // namespace game
