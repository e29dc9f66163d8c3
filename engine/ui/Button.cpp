/*
 * Passes a pointer click to onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace cs {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace cs
