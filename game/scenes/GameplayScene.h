#pragma once

namespace game {

// Builds the "GamePlay" scene in the active scene from the installed content: every level
// (switched off, in LevelList), every car in cars.json order (switched off, in CarsList), the
// chase camera, the sun and sky, the interface, the session controller and the driving bot.
void BuildGameplayScene();

}  // namespace game
