/*
 * Tracks the pointers on the button by id and reports only the first press and the last release,
 * so lifting one of two fingers keeps the input held.
 */
#include "engine/input/DrivingButton.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace cs {

void DrivingButton::Report(bool pressed) const {
  if (auto* engine = Engine::Instance())
    if (auto* in = engine->GetSystem<InputSystem>()) in->SetOnScreen(input, pressed);
}

void DrivingButton::OnPointerDown(PointerEventData& e) {
  bool was = IsPressed();
  pointers_.insert(e.pointerId);
  if (!was) Report(true);
}

void DrivingButton::OnPointerUp(PointerEventData& e) {
  // erase returns 0 for a pointer that never pressed here, so a stray release reports nothing.
  if (pointers_.erase(e.pointerId) && !IsPressed()) Report(false);
}

void DrivingButton::OnDisable() {
  if (!IsPressed()) return;
  pointers_.clear();
  Report(false);
}

}  // namespace cs
