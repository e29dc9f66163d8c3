#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace cs::test {

struct GameRun {
  int exitCode = -1;
  std::string out;  // standard output only: what the `get` commands printed
};

// Runs a shell command and returns what it printed and its exit code.
inline GameRun RunCommand(const std::string& command) {
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the built game binary with `args` (already quoted for the shell) and returns its output.
inline GameRun RunGame(const std::string& args) {
  return RunCommand(std::string(CURBSIDE_BINARY) + " " + args + " 2>/dev/null");
}

// The same with standard error in `out` too, ended after `seconds` (exit code 124) so that a
// run that would never end fails instead of hanging the suite.
inline GameRun RunGameWithErrors(const std::string& args, int seconds = 30) {
  return RunCommand("timeout " + std::to_string(seconds) + " " + CURBSIDE_BINARY + " " + args + " 2>&1");
}

}  // namespace cs::test
