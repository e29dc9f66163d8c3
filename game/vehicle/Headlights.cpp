/*
 * Records the state and passes it to each beam that is set.
 */
#include "game/vehicle/Headlights.h"

#include "engine/render/PointLight.h"

namespace game {

void Headlights::SetOn(bool on) {
  on_ = on;
  for (cs::Ref<cs::PointLight>& beam : beams)
    if (beam) beam->SetEnabled(on);
}

}  // namespace game
