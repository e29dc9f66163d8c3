/*
 * Checks how the data directory is chosen and created, and in which order the content folder is
 * searched for. Both tests run a table of cases against a temporary tree that is emptied and
 * rebuilt each round, with environment variables set for that round and then restored. The
 * expected paths are compared as written, so the form of a path matters as well as the place it
 * leads to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Paths.h"
#include "tests/support/TempDir.h"

using namespace cs;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // stay valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one that was empty, so each is restored as
    // it was.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name has to outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  // Declared before root, which is initialised from it.
  test::TempDir temp{"curbside-paths"};
  const fs::path root = temp.path();
};

TEST_F(PathsTest, DataDirectoryIsChosenAndCreated) {
  struct Case {
    const char* name;
    std::string override;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"the override wins", (root / "given").string(), (root / "xdg").string(), root / "given"},
      {"XDG_DATA_HOME", "", (root / "xdg").string(), root / "xdg" / "curbside"},
      {"no XDG_DATA_HOME: HOME", "", std::nullopt, root / "home" / ".local" / "share" / "curbside"},
      {"an empty XDG_DATA_HOME is unset", "", "", root / "home" / ".local" / "share" / "curbside"},
      {"a relative XDG_DATA_HOME is ignored", "", "relative/xdg",
       root / "home" / ".local" / "share" / "curbside"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the tree emptied, the directory check below proves that DataDirectory created the
    // folder and did not merely find the one from an earlier case.
    fs::remove_all(root);
    fs::create_directories(root);
    // HOME points into the temporary tree, so the fallback cases create their folders there and
    // not in the real home directory.
    ScopedEnv home("HOME", (root / "home").string());
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDirectory(c.override), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(PathsTest, ContentIsFoundByOptionEnvironmentInstallThenBuildTree) {
  const fs::path exeDir = root / "prefix" / "bin";
  // Resolves dot segments in the text alone, without needing the folders to exist, to match the
  // form FindContent reports.
  const fs::path installed = (exeDir / kInstalledContent).lexically_normal();
  const fs::path source = root / "src" / "content";
  struct Case {
    const char* name;
    std::string override;
    std::optional<std::string> env;
    // A folder counts as content when it holds levels.json; existing is not enough, as the empty
    // installed folder shows.
    std::vector<fs::path> withLevels;  // folders that hold a levels.json
    bool buildTreeNote;                // the build folder's note naming `source`
    std::optional<fs::path> expected;
    // The folders tried, in order, ending with the one found. An option or environment value is
    // the sole entry, because the search does not go on past it.
    std::vector<fs::path> searched;
  };
  const Case cases[] = {
      {"the option wins",
       (root / "given").string(),
       (root / "env").string(),
       {root / "given", root / "env", installed},
       true,
       root / "given",
       {root / "given"}},
      {"an option without content is not passed over",
       (root / "given").string(),
       std::nullopt,
       {installed},
       true,
       std::nullopt,
       {root / "given"}},
      {"then the environment",
       "",
       (root / "env").string(),
       {root / "env", installed},
       true,
       root / "env",
       {root / "env"}},
      {"then the installed data beside the executable",
       "",
       std::nullopt,
       {installed, source},
       true,
       installed,
       {installed}},
      {"then the source tree a build folder names",
       "",
       std::nullopt,
       {source},
       true,
       source,
       {installed, source}},
      {"an installed folder without levels is passed over",
       "",
       std::nullopt,
       {source},
       true,
       source,
       {installed, source}},
      {"nothing found lists every folder searched",
       "",
       std::nullopt,
       {},
       true,
       std::nullopt,
       {installed, source}},
      {"no note outside a build folder", "", std::nullopt, {source}, false, std::nullopt, {installed}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    fs::create_directories(exeDir);
    fs::create_directories(installed);  // present but empty unless listed
    for (auto& dir : c.withLevels) {
      fs::create_directories(dir);
      std::ofstream(dir / "levels.json") << "{}";
    }
    // The note ends in a line break, which must not become part of the path for the result to
    // equal source.
    if (c.buildTreeNote) std::ofstream(exeDir / kBuildTreeContentFile) << source.string() << "\n";
    ScopedEnv env("CURBSIDE_CONTENT", c.env);
    // The executable's folder is passed in, so the search can run against this made-up install
    // layout.
    ContentSearch search = FindContent(c.override, exeDir);
    EXPECT_EQ(search.found, c.expected);
    EXPECT_EQ(search.searched, c.searched);
  }
}

}  // namespace
