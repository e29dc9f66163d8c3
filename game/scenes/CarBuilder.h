#pragma once

namespace cs {
class GameObject;
}

namespace game {

struct CarData;

// Builds one drivable car of the gameplay scene under `parent`, switched off: the drawn model
// on a raycast car fed by the input system, with the game's car components and a guide arrow.
cs::GameObject* BuildCar(cs::GameObject* parent, const CarData& data);

}  // namespace game
