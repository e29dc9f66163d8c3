#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cs {

// Where the player's files live: the override when given, else $XDG_DATA_HOME/curbside, else
// $HOME/.local/share/curbside. The folder is created when missing.
std::filesystem::path DataDirectory(const std::string& override);

// Where the player's own configuration may live: $XDG_CONFIG_HOME/curbside, else
// $HOME/.config/curbside. Nothing is created.
std::filesystem::path ConfigDirectory();

// Where the game's data files were looked for, in order, and the first folder that holds them.
struct ContentSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> searched;
};

// Where the installed data lies relative to the installed executable's folder ("../share/curbside").
extern const char* const kInstalledContent;

// The name of the file CMake writes next to a binary in its build folder: it holds the path of the
// source tree's content, so that a binary run from its build folder finds it. Nothing installs it.
inline constexpr const char* kBuildTreeContentFile = "curbside-content-dir";

// The game's data folder: the override when given, else $CURBSIDE_CONTENT, else the installed data
// beside the executable (kInstalledContent from `exeDir`), else, in a build folder, the source
// tree's content named by kBuildTreeContentFile. A folder counts when it holds levels.json.
ContentSearch FindContent(const std::string& override, const std::filesystem::path& exeDir);

// The folder of the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDirectory();

}  // namespace cs
