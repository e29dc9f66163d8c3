#pragma once
#include "game/content/LevelCatalog.h"

namespace cs {
class GameObject;
}

namespace game {

class Task_1;

// Adds the intro cut-scene to the gameplay scene being built: its shots round the level's start,
// the customer, the two taxis, the end point, the skip panel and the full-screen fader.
// `gamePlayPanel` (the gameplay interface) is hidden until the intro ends or is skipped, so the
// start countdown cannot run under the cut-scene; `gameplayCamera` yields to the shots meanwhile.
// The fare stands on whichever side of the road leaves the shots a clear view past `streets`.
Task_1* BuildIntro(cs::GameObject* gamePlayPanel, cs::GameObject* gameplayCamera, const GroundPose& start,
                   const StreetsData& streets);

}  // namespace game
