#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/prefs/DataFolderLock.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename().string());
  return out;
}

// A killed run leaves its temporary behind; the next copy to hold the folder removes every one of
// them, whichever store it was for, and nothing else.
TEST(DataFolderLock, TakingTheFolderRemovesTheTemporariesOfRunsThatAreGone) {
  cs::test::TempDir dir("curbside-strays"), outside("curbside-outside");
  std::ofstream(outside.path() / "victim") << "precious";
  const char* strays[] = {"prefs.json.tmp-4242-1", "replay-3.bin.tmp-17-12", "gameservices.json.tmp-1-999"};
  for (const char* name : strays) std::ofstream(dir.path() / name) << "half a save";
  fs::create_symlink(outside.path() / "victim", dir.path() / "prefs.json.tmp-99-2");
  // Names a temporary never has, and what the stores themselves keep.
  const std::set<std::string> kept = {
      "prefs.json", "prefs.json.corrupt-1", "prefs.json.tmp", "notes.tmp-draft", "a.tmp-12-x",
      ".tmp-1-1",   "folder.tmp-3-3",       ".lock"};
  for (const std::string& name : kept)
    if (name == "folder.tmp-3-3")
      fs::create_directory(dir.path() / name);
    else
      std::ofstream(dir.path() / name) << "keep";

  std::string error;
  auto lock = cs::DataFolderLock::Take(dir.path(), error);
  ASSERT_TRUE(lock) << error;
  EXPECT_EQ(lock->strayTemporaries(), 4u);
  EXPECT_EQ(Names(dir.path()), kept);
  std::ifstream victim(outside.path() / "victim");
  std::string text;
  std::getline(victim, text);
  EXPECT_EQ(text, "precious") << "a link is removed, not followed";

  // A copy that finds the folder taken touches nothing in it.
  std::ofstream(dir.path() / "prefs.json.tmp-5-5") << "being written by the holder";
  EXPECT_FALSE(cs::DataFolderLock::Take(dir.path(), error));
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.json.tmp-5-5"));
}

}  // namespace
