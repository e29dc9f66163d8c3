/*
 * Works out the player's folders and the game's content folder from overrides, environment
 * variables and the executable's place. FindContent tries its candidates in order and records each
 * one, so a caller can report where it looked.
 */
#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace cs {
namespace fs = std::filesystem;

const char* const kInstalledContent = CURBSIDE_CONTENT_FROM_BIN;

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same to the callers.
  return value ? value : "";
}

fs::path HomeDirectory() {
  if (std::string home = Env("HOME"); !home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return fs::current_path();
}
}  // namespace

fs::path DataDirectory(const std::string& override) {
  fs::path dir;
  if (!override.empty()) {
    dir = override;
  } else if (fs::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) {
    dir = xdg / "curbside";  // a relative value is invalid and ignored, as the base-directory rules say
  } else {
    dir = HomeDirectory() / ".local" / "share" / "curbside";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A failure is only logged: the path is returned even if the folder does not exist.
  if (ec) Log::Error("could not create the data folder '" + dir.string() + "': " + ec.message());
  return dir;
}

fs::path ConfigDirectory() {
  if (fs::path xdg = Env("XDG_CONFIG_HOME"); xdg.is_absolute()) return xdg / "curbside";
  return HomeDirectory() / ".config" / "curbside";
}

ContentSearch FindContent(const std::string& override, const fs::path& exeDir) {
  ContentSearch search;
  auto consider = [&search](const fs::path& dir) {
    search.searched.push_back(dir);
    std::error_code ec;
    // The error_code form makes an unreadable folder count as not found instead of throwing.
    if (fs::is_regular_file(dir / "levels.json", ec)) search.found = dir;
    return search.found.has_value();
  };
  // An override, like the variable below, is final: if it holds no levels.json, nothing else is
  // tried.
  if (!override.empty()) {
    consider(override);
    return search;
  }
  if (std::string env = Env("CURBSIDE_CONTENT"); !env.empty()) {
    consider(env);
    return search;
  }
  // Joined to an empty path, the relative candidates would be looked up from the working
  // directory.
  if (exeDir.empty()) return search;
  // Relative to the executable, so that a prefix moved as a whole keeps working.
  if (consider((exeDir / kInstalledContent).lexically_normal())) return search;
  std::ifstream note(exeDir / kBuildTreeContentFile);
  std::string sourceContent;
  if (note && std::getline(note, sourceContent) && !sourceContent.empty()) consider(sourceContent);
  return search;
}

fs::path ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty result makes FindContent stop before the candidates beside the executable.
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace cs
