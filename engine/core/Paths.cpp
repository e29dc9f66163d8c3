#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace cs {
namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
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
  if (ec) Log::Error("could not create the data folder '" + dir.string() + "': " + ec.message());
  return dir;
}

std::optional<fs::path> FindContentFolder(const fs::path& start) {
  std::error_code ec;
  for (fs::path dir = start;; dir = dir.parent_path()) {
    fs::path candidate = dir / "content";
    if (fs::is_directory(candidate, ec)) {
      for (auto it = fs::directory_iterator(candidate, ec); !ec && it != fs::directory_iterator();
           it.increment(ec))
        if (it->is_regular_file(ec)) return candidate;
    }
    if (dir == dir.parent_path() || dir.empty()) return std::nullopt;
  }
}

fs::path ContentDirectory(const std::string& override) {
  if (!override.empty()) return override;
  if (std::string env = Env("CURBSIDE_CONTENT"); !env.empty()) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    if (auto found = FindContentFolder(exe.parent_path())) return *found;
  return fs::path(CURBSIDE_SOURCE_DIR) / "content";
}

}  // namespace cs
