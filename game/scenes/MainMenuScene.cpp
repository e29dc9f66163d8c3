/*
 * Prepares the menu scene in two steps: the definition gathers the content and reports failures up
 * front, and its build function later creates the canvas and has the screen builders work on one
 * shared MainMenuManager.
 */
#include "game/scenes/MainMenuScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/common/SceneNames.h"
#include "game/content/GameContent.h"
#include "game/content/JsonFields.h"
#include "game/menus/MainMenuManager.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

void BuildMenu(const MenuContent& content) {
  // The loops may still be in the making in a window; the music then begins once it is made.
  if (auto* sound = SoundController::instance) sound->UseSynthesisedClips();

  cs::GameObject* canvas = ui::ScreenCanvas("MainMenuCanvas");
  auto* menu = canvas->AddComponent<MainMenuManager>();
  menu->addresses = content.addresses;
  BuildMainPanel(*menu, canvas, content);
  BuildLevelList(*menu, canvas, content);
  BuildCarScreen(*menu, canvas, content);
  // The mission screen has to be built before BuildMenuWorld, which takes it as an argument.
  cs::GameObject* mission = BuildMissionMode(*menu, canvas, content);
  BuildSettingsPanel(*menu, canvas, content);
  BuildExitDialog(*menu, canvas);
  BuildMenuWorld(*menu, mission, content);
}

}  // namespace

std::optional<cs::SceneDef> MainMenuSceneDef(const std::filesystem::path& contentDir, std::string& error) {
  const GameContent* shared = GameContent::Current();
  if (!shared) {
    error = "MainMenu: no game content installed";
    return std::nullopt;
  }
  // Held by a shared pointer because the build function outlives this call; copies of that
  // function share the one content.
  auto content = std::make_shared<MenuContent>();
  content->cars = shared->cars;
  content->levels = shared->levels;
  content->contentDir = contentDir;
  // Only a ContentError becomes an error message and an empty result; any other exception passes
  // on to the caller.
  try {
    content->addresses = WebAddresses::Load(contentDir);
  } catch (const ContentError& e) {
    error = e.what();
    return std::nullopt;
  }
  cs::SceneDef def;
  def.name = kMainMenuScene;
  def.build = [content] { BuildMenu(*content); };
  return def;
}

}  // namespace game
