#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace cs {

// A clickable element: onClick runs when a press is released on it, while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace cs
