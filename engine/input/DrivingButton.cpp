/*
 * Collects the ids of the pointers pressing the button and tells InputSystem when the set stops or
 * starts being empty, since the count kept there needs one release for each press.
 */
#include "engine/input/DrivingButton.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace cs {

void DrivingButton::Report(bool pressed) const {
  if (auto* engine = Engine::Instance())
    if (auto* in = engine->GetSystem<InputSystem>()) in->SetOnScreen(input, pressed);
}

void DrivingButton::Press(int pointer) {
  bool was = IsPressed();
  pointers_.insert(pointer);
  if (!was) Report(true);
}

void DrivingButton::Release(int pointer) {
  // Up and exit may both arrive for one finger; the second erases nothing and so reports nothing.
  if (pointers_.erase(pointer) && !IsPressed()) Report(false);
}

void DrivingButton::OnPointerDown(PointerEventData& e) {
  Press(e.pointerId);
}

void DrivingButton::OnPointerUp(PointerEventData& e) {
  Release(e.pointerId);
}

void DrivingButton::OnPointerEnter(PointerEventData& e) {
  if (e.down) Press(e.pointerId);  // a hovering mouse presses nothing
}

void DrivingButton::OnPointerExit(PointerEventData& e) {
  Release(e.pointerId);
}

void DrivingButton::OnDisable() {
  if (!IsPressed()) return;
  pointers_.clear();
  Report(false);
}

}  // namespace cs
