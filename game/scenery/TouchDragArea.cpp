/*
 * Passes the horizontal part of each drag to the showcase, if set.
 */
#include "game/scenery/TouchDragArea.h"

#include "game/scenery/CharacterRotation.h"

namespace game {

void TouchDragArea::OnDrag(cs::PointerEventData& e) {
  if (auto* s = showcase.get()) s->TouchMoved(e.delta.x);
}

}  // namespace game
