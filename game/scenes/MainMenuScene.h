#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace game {

// The "MainMenu" entry of the build list. The cars come from the installed GameContent; the web
// addresses are read here, so a broken file stops start-up with `error` naming it. The game's sounds are made
// while the scene loads in the background, one clip a frame, so the loading bar follows real work.
std::optional<cs::SceneDef> MainMenuSceneDef(const std::filesystem::path& contentDir, std::string& error);

}  // namespace game
