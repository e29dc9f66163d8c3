#pragma once
#include <filesystem>
#include <vector>

#include "game/content/CarCatalog.h"
#include "game/content/LevelCatalog.h"
#include "game/menus/WebAddresses.h"

namespace cs {
class GameObject;
}

namespace game {

class MainMenuManager;

// What the menu scene is built from.
struct MenuContent {
  std::vector<CarData> cars;
  std::vector<LevelData> levels;  // for the mission-mode objectives
  WebAddresses addresses;
  std::filesystem::path contentDir;  // the pager's shipped list and pictures
};

// The parts of the menu scene, each built under the menu canvas and wired to the manager.
void BuildMainPanel(MainMenuManager& menu, cs::GameObject* canvas, const MenuContent& content);
void BuildLevelList(MainMenuManager& menu, cs::GameObject* canvas, const MenuContent& content);
void BuildCarScreen(MainMenuManager& menu, cs::GameObject* canvas, const MenuContent& content);
void BuildSettingsPanel(MainMenuManager& menu, cs::GameObject* canvas, const MenuContent& content);
// The settings' controls screen (shown over them) and its key prompt; returns the screen.
cs::GameObject* BuildControlsPanel(cs::GameObject* canvas);
void BuildExitDialog(MainMenuManager& menu, cs::GameObject* canvas);
// The mission-mode screen, reached from the main menu; returns its controller's object.
cs::GameObject* BuildMissionMode(MainMenuManager& menu, cs::GameObject* canvas, const MenuContent& content);

// The 3D world behind the menus: the town the menu camera circles, the garage with the car
// screen's models on its turntable, and one camera per screen. Built after the screens.
void BuildMenuWorld(MainMenuManager& menu, cs::GameObject* missionScreen, const MenuContent& content);

}  // namespace game
