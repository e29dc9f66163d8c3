#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/input/InputCodes.h"
#include "engine/ui/EventHandlers.h"

namespace cs {

// An on-screen pedal or steering button: holds its driving input while any finger (or the mouse)
// presses it. Needs a raycast target (an Image) on its object to be hit.
class DrivingButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  DrivingInput input = DrivingInput::Accelerate;

  bool IsPressed() const { return !pointers_.empty(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;  // a hidden button lets go

 private:
  void Report(bool pressed) const;

  std::set<int> pointers_;
};

}  // namespace cs
