#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cs {

// Where the player's files live: the override when given, else $XDG_DATA_HOME/curbside, else
// $HOME/.local/share/curbside. The folder is created when missing.
std::filesystem::path DataDirectory(const std::string& override);

// Where the game's data files live: the override when given, else $CURBSIDE_CONTENT, else the
// first `content` folder found from the executable's folder upward, else the source tree's.
std::filesystem::path ContentDirectory(const std::string& override);

// The first `content` folder holding a file, in `start` or one of its ancestors.
std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& start);

}  // namespace cs
