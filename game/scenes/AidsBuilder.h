#pragma once

namespace cs {
class GameObject;
}

namespace game {

// The parking aids of the gameplay scene: the guide-line dashes, the beeper and the sensor card
// on the HUD of the interface under `interfaceRoot`.
void BuildParkingAids(cs::GameObject& interfaceRoot);

}  // namespace game
