/*
 * Keeps three flags, interactable, hovered and pressed, which the pointer handlers set, and
 * derives the visual state and tint from them on each request. No state is stored, so it cannot
 * lag behind the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace cs {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a press in progress, so the control is not still pressed when it is enabled again.
  if (!interactable) pressed_ = false;
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled();
}

Selectable::State Selectable::state() const {
  // The order is the priority: a control both pressed and hovered shows as pressed.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

glm::vec4 Selectable::CurrentTint() const {
  switch (state()) {
    case State::Highlighted:
      return colors.highlighted;
    case State::Pressed:
      return colors.pressed;
    case State::Disabled:
      return colors.disabled;
    case State::Normal:
      break;
  }
  return colors.normal;
}

Graphic* Selectable::TintTarget() const {
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Tracked even while disabled, so the highlight is right once the control is interactable again.
  hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
}
void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}
void Selectable::OnDisable() {
  hovered_ = false;
  pressed_ = false;
}

}  // namespace cs
