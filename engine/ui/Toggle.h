#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace cs {

// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Signal<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Calls onValueChanged when the value changes, unless `notify` is false.
  void SetIsOn(bool on, bool notify = true);

  void OnPointerClick(PointerEventData& e) override;

 private:
  bool isOn_ = true;
};

}  // namespace cs
