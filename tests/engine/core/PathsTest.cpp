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
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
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
    fs::remove_all(root);
    fs::create_directories(root);
    ScopedEnv home("HOME", (root / "home").string());
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDirectory(c.override), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(PathsTest, ContentFolderIsTheNearestOneHoldingAFile) {
  struct Case {
    const char* name;
    std::vector<fs::path> files;    // relative to root
    std::vector<fs::path> folders;  // relative to root
    fs::path start;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"next to the start", {"content/config.json"}, {}, ".", "content"},
      {"two levels up", {"content/levels.json"}, {"build/debug"}, "build/debug", "content"},
      {"the nearest wins",
       {"content/config.json", "build/content/config.json"},
       {},
       "build",
       "build/content"},
      {"an empty content folder is passed over",
       {"content/config.json"},
       {"build/content"},
       "build",
       "content"},
      {"a folder of folders is passed over",
       {"content/config.json"},
       {"build/content/sub"},
       "build",
       "content"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    for (auto& f : c.folders) fs::create_directories(root / f);
    for (auto& f : c.files) {
      fs::create_directories((root / f).parent_path());
      std::ofstream(root / f) << "{}";
    }
    auto found = FindContentFolder(root / c.start);
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(root / *c.expected));
  }
}

TEST_F(PathsTest, ContentDirectoryPrefersTheOverrideThenTheEnvironment) {
  ScopedEnv env("CURBSIDE_CONTENT", (root / "from-env").string());
  EXPECT_EQ(ContentDirectory((root / "given").string()), root / "given");
  EXPECT_EQ(ContentDirectory(""), root / "from-env");
}

}  // namespace
