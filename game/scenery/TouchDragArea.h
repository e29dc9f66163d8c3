#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class CharacterRotation;

// A screen area whose drags turn a showcase.
class TouchDragArea : public cs::Component, public cs::IDragHandler {
 public:
  cs::Ref<CharacterRotation> showcase;

  void OnDrag(cs::PointerEventData& e) override;
};

}  // namespace game
