// The headless game as a whole process, as a script or a test harness starts it: spawned on a
// fresh data folder, timed from the spawn to its exit. BM_HeadlessProcess/Start runs a script that
// only quits (the start-up and the shut-down alone); /Level10 plays level 10 with the bot from the
// menu for 96 s of game time and quits. x_real_time: the game seconds over the wall seconds;
// cpu_ms: the CPU the process used (all its threads), steadier than the wall time on a busy machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Script {
  const char* text;
  double gameSeconds;
};

const Script kScripts[] = {
    {"quit\n", 0.0},
    {"set pref SelectedLevel int 10\n"
     "set pref CurrentLevel int 10\n"
     "set pref CarRecommended int 1\n"
     "set pref Mode int 1\n"
     "autoplay on\n"
     "wait 1\n"
     "set pref VideoPlayCounter int 1\n"
     "load GamePlay\n"
     "wait 95\n"
     "get active GameplayCanvas/levelClearPanel\n"
     "quit\n",
     96.0},
};

// Runs the game on `script` in a fresh data folder under `dir`; false when it did not end well.
bool RunOnce(const fs::path& dir, const fs::path& script, double& cpuSeconds) {
  fs::remove_all(dir / "data");
  std::string binary = (fs::read_symlink("/proc/self/exe").parent_path() / "curbside").string();
  std::vector<std::string> args = {binary,       "--headless",
                                   "--seed",     "1",
                                   "--content",  std::string(CURBSIDE_SOURCE_DIR) + "/content",
                                   "--data-dir", (dir / "data").string(),
                                   "--script",   script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessProcess(benchmark::State& state, int which) {
  const Script& s = kScripts[which];
  char pattern[] = "/tmp/curbside-headless-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  fs::path dir = pattern;
  std::ofstream(dir / "script.txt") << s.text;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double used = 0;
    if (!RunOnce(dir, dir / "script.txt", used)) {
      state.SkipWithError("the game did not finish its script");
      break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += used;
  }
  fs::remove_all(dir);
  if (state.iterations() == 0 || wall <= 0) return;
  double runs = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / runs * 1000.0;
  if (s.gameSeconds > 0) state.counters["x_real_time"] = s.gameSeconds * runs / wall;
}
BENCHMARK_CAPTURE(BM_HeadlessProcess, Start, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HeadlessProcess, Level10, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
