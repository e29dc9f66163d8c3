#pragma once

namespace cs {
class GameObject;
}

namespace game {

struct BayData;

// The parking bay of a level under `root`: its trigger volume and Parking judge, a surface whose
// colour tells the bay's state, painted lines, and the parking timer as a ring floating over it.
cs::GameObject* BuildBay(cs::GameObject* root, const BayData& bay);

}  // namespace game
