#pragma once

namespace game {

class UIManager;

// Builds the gameplay scene's whole interface canvas in the active scene and returns its
// controller, wired to every panel, label and button.
UIManager* BuildGameplayInterface();

}  // namespace game
