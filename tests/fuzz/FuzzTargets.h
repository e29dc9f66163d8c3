#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace cs::fuzz {

// One loader of outside input, driven the way the game drives it, with bytes from the fuzzer (or a
// kept regression case). A fault is a crash, a sanitizer report or an exception the game does not
// expect; anything the loader refuses cleanly is a pass.
struct Target {
  const char* name;
  std::size_t maxLength;  // inputs up to this long: documents need room to nest deep
  const char* shipped;    // a shipped file or folder of files to start from (from the source root), or ""
  void (*run)(std::span<const std::uint8_t> bytes);
};

std::span<const Target> Targets();
// Where a target's starting inputs are: the shipped files, then tests/fuzz/seeds/<name>/.
std::vector<std::filesystem::path> SeedFolders(const Target& target, const std::filesystem::path& sourceRoot);
const Target* FindTarget(std::string_view name);

}  // namespace cs::fuzz
