#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace cs::test {

struct GameRun {
  int exitCode = -1;
  std::string out;  // standard output only: what the `get` commands printed
};

// Runs the built game binary with `args` (already quoted for the shell) and returns its output.
inline GameRun RunGame(const std::string& args) {
  GameRun run;
  std::string command = std::string(CURBSIDE_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace cs::test
