/*
 * Enabling a level replaces each arrow's targets and rewinds its counter, so nothing from an
 * earlier level stays in the list.
 */
#include "game/bot/LevelRoute.h"

#include "engine/core/Engine.h"
#include "game/vehicle/ArrowPointer.h"

namespace game {

void LevelRoute::OnEnable() {
  for (ArrowPointer* arrow : cs::Engine::Current().FindObjectsOfType<ArrowPointer>(true)) {
    arrow->ArrowtargetList = markers;
    if (bay) arrow->ArrowtargetList.push_back(bay);
    arrow->keepClearOf = bay;
    arrow->localCounter = 0;
  }
}

}  // namespace game
