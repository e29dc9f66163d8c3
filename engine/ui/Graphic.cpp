/*
 * Looks up sibling components on every call and stores no result, so a changed tint or layout
 * counts at the next query.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace cs {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

glm::vec4 Graphic::DrawColor() const {
  glm::vec4 c = color;
  // Several selectables may target this graphic; their tints multiply, so two alphas of 0.5 leave
  // 0.25.
  for (auto& comp : gameObject().components())
    if (auto* s = ComponentCast<Selectable>(comp.get()); s && s->IsAlive() && s->TintTarget() == this)
      c *= s->CurrentTint();
  return c;
}

std::optional<RectTransform::HitArea> Graphic::RaycastArea() const {
  if (!raycastTarget || !isActiveAndEnabled()) return std::nullopt;
  auto* rt = rectTransform();
  if (!rt) return std::nullopt;
  return rt->ComputeHitArea();
}

}  // namespace cs
