/*
 * Holds the on/off value and keeps the graphic in step, calling listeners last so they see the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace cs {

void Toggle::SetIsOn(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  if (auto* g = graphic.get()) g->SetEnabled(on);
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace cs
