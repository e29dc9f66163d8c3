#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Every seed and every input that once found a fault goes through its loader again in the normal
// test run, so a fault found by fuzzing stays fixed.
class FuzzRegressions : public ::testing::TestWithParam<cs::fuzz::Target> {};

TEST_P(FuzzRegressions, KeptInputsLoadWithoutAFault) {
  const cs::fuzz::Target& target = GetParam();
  const fs::path root = CURBSIDE_SOURCE_DIR;
  std::vector<fs::path> files;
  auto places = cs::fuzz::SeedFolders(target, root);
  places.push_back(root / "tests" / "fuzz" / "regressions" / target.name);
  for (const fs::path& place : places) {
    if (fs::is_regular_file(place)) files.push_back(place);
    if (fs::is_directory(place))
      for (auto& entry : fs::directory_iterator(place)) files.push_back(entry.path());
  }
  int inputs = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(file.string());
    ASSERT_LE(bytes.size(), target.maxLength) << "longer than the fuzzer may make";
    target.run(bytes);
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no seed for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzRegressions,
                         ::testing::ValuesIn(cs::fuzz::Targets().begin(), cs::fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
