#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/input/InputCodes.h"
#include "engine/ui/EventHandlers.h"

namespace cs {

// An on-screen pedal or steering button: holds its driving input while any finger (or the mouse)
// presses it. A finger that slides onto it presses it and one that slides off lets go, so a thumb
// rolls from one arrow to the other without lifting. Needs a raycast target (an Image) on its
// object to be hit.
class DrivingButton : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
 public:
  DrivingInput input = DrivingInput::Accelerate;

  bool IsPressed() const { return !pointers_.empty(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;  // a hidden button lets go

 private:
  void Press(int pointer);
  void Release(int pointer);
  void Report(bool pressed) const;

  std::set<int> pointers_;
};

}  // namespace cs
