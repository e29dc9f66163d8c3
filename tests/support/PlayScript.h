#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace cs::test {

// One script line and what it must print: nothing for commands, one line for each `get`, either
// exactly `prints` or a line that `accepts` takes.
struct Step {
  std::string command;
  std::optional<std::string> prints = std::nullopt;
  std::function<bool(const std::string&)> accepts = nullptr;
};

// Runs `steps` as one headless process of the real game on `dir` and checks each printed line
// against the step that printed it; a failing command shows up as the "error: ..." line where
// output was due.
inline void PlayScript(const TempDir& dir, const std::string& name, const std::vector<Step>& steps) {
  std::filesystem::path file = dir.path() / (name + ".txt");
  std::vector<const Step*> printers;
  {
    std::ofstream script(file);
    for (const Step& s : steps) {
      script << s.command << "\n";
      if (s.prints || s.accepts) printers.push_back(&s);
    }
  }
  GameRun run =
      RunGame("--headless --data-dir '" + dir.path().string() + "' --script '" + file.string() + "'");
  std::vector<std::string> lines;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  for (std::size_t i = 0; i < printers.size(); ++i) {
    ASSERT_LT(i, lines.size()) << name << ": no output for `" << printers[i]->command << "`";
    if (printers[i]->accepts)
      EXPECT_TRUE(printers[i]->accepts(lines[i]))
          << name << ": `" << printers[i]->command << "` printed " << lines[i];
    else
      EXPECT_EQ(lines[i], *printers[i]->prints) << name << ": `" << printers[i]->command << "`";
  }
  EXPECT_EQ(lines.size(), printers.size()) << name << " printed:\n" << run.out;
  EXPECT_EQ(run.exitCode, 0) << name;
}

}  // namespace cs::test
