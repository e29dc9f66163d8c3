// The real game binary in a window on a private Xvfb, driven by a script: level 10 drawn at
// 1280 x 720 while the bot drives it (frames a second, median, p95, p99 and max frame time, from
// the game's own --frame-stats), with llvmpipe's rasteriser threads as it picks them and limited
// to 2 and 1 (LP_NUM_THREADS); the CPU the game uses uncapped, capped and with its window hidden
// (from /proc over 5 s); and its peak memory at the menu and in level 10.
//
//   drawn_game_bench [--seconds N] [--binary PATH] [--only level|cpu|memory]
//
// Run it under `taskset -c 0,1` (or `-c 0`) to give the whole game 2 cores (or 1).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/render/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

std::string binary;

// Level 10 on a fresh store with the bot at the wheel, past the start countdown.
const char* kToLevel10 =
    "set pref VideoPlayCounter int 1\n"
    "set pref SelectedLevel int 10\n"
    "set pref CurrentLevel int 10\n"
    "set pref CarRecommended int 1\n"
    "set pref Mode int 1\n"
    "autoplay on\n"
    "wait 1\n"
    "load GamePlay\n"
    "wait 4\n";

struct Run {
  std::vector<std::string> args;
  std::string script;
  std::string env;  // NAME=VALUE, or empty
  // Called with the child's pid for each line it prints (the `get` commands).
  std::function<void(pid_t, const std::string&)> onLine;
};

// Starts the game, feeds each printed line to onLine, and waits for it to end; `cpuSeconds` gets
// the CPU time the game used in all.
int Play(const Run& run, const fs::path& dir, double* cpuSeconds = nullptr) {
  fs::path script = dir / "script.txt";
  std::ofstream(script) << run.script;
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    if (!run.env.empty()) putenv(const_cast<char*>(run.env.c_str()));
    std::vector<std::string> args = {binary, "--data-dir", (dir / "data").string(), "--ads",
                                     "off",  "--script",   script.string()};
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char line[512];
  while (std::fgets(line, sizeof line, in)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (run.onLine) run.onLine(pid, text);
  }
  std::fclose(in);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (cpuSeconds)
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds of CPU (all threads) the process has used so far.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) {
      stime = std::stoull(f);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory in MiB.
double PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The frame times of the last `seconds` of a --frame-stats file.
std::vector<double> LastFrames(const fs::path& csv, double seconds) {
  std::ifstream in(csv);
  std::vector<double> all;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::size_t comma = line.find(',');
    if (comma != std::string::npos) all.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
  }
  std::vector<double> last;
  double sum = 0;
  for (auto it = all.rbegin(); it != all.rend() && sum < seconds * 1000.0; ++it) {
    last.push_back(*it);
    sum += *it;
  }
  return last;
}

double Rank(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(at, 1, v.size()) - 1];
}

void DrawnLevel(const fs::path& dir, double seconds) {
  std::printf("level 10 drawn at 1280x720 for %.0f s, the bot driving (times in ms)\n", seconds);
  std::printf("%-18s %-6s %8s %8s %8s %8s %8s %6s %10s\n", "rasteriser", "scale", "fps", "median", "p95",
              "p99", "max", ">50ms", "cpu/frame");
  for (const char* threads : {"", "LP_NUM_THREADS=2", "LP_NUM_THREADS=1"}) {
    for (const char* scale : {"1", "auto"}) {
      fs::path csv = dir / "frames.csv";
      fs::remove_all(dir / "data");
      Run run;
      run.args = {"--no-vsync", "--fps-cap", "0", "--render-scale", scale, "--frame-stats", csv.string()};
      run.script = std::string(kToLevel10) + "get scene\nwait " + std::to_string(seconds) + "\nquit\n";
      run.env = threads;
      // The CPU of every thread over the drawn seconds, per frame: the work a frame costs, which
      // a busy machine changes less than the time it takes.
      double before = 0, total = 0;
      run.onLine = [&](pid_t pid, const std::string&) { before = CpuSeconds(pid); };
      const char* name = *threads ? threads : "all threads";
      if (Play(run, dir, &total) != 0) {
        std::printf("%-18s the game did not finish its script\n", name);
        continue;
      }
      std::vector<double> f = LastFrames(csv, seconds);
      double sum = 0;
      for (double t : f) sum += t;
      auto slow = std::count_if(f.begin(), f.end(), [](double t) { return t > 50.0; });
      std::printf("%-18s %-6s %8.1f %8.1f %8.1f %8.1f %8.1f %6ld %10.1f\n", name, scale,
                  sum > 0 ? 1000.0 * static_cast<double>(f.size()) / sum : 0.0, Rank(f, 0.5), Rank(f, 0.95),
                  Rank(f, 0.99), Rank(f, 1.0), static_cast<long>(slow),
                  f.empty() ? 0.0 : 1000.0 * (total - before) / static_cast<double>(f.size()));
      std::fflush(stdout);
    }
  }
}

void CpuUse(const fs::path& dir) {
  std::printf("\nCPU use over 5 s in level 10 (100 %% = one core)\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* before;
  };
  for (const Case& c : {Case{"uncapped (--no-vsync --fps-cap 0)", {"--no-vsync", "--fps-cap", "0"}, ""},
                        Case{"capped (--no-vsync, 144 fps)", {"--no-vsync"}, ""},
                        Case{"hidden window", {"--no-vsync"}, "window hide\nwait 1\n"}}) {
    fs::remove_all(dir / "data");
    Run run;
    run.args = c.args;
    run.script = std::string(kToLevel10) + c.before + "get scene\nwait 6\nquit\n";
    double used = -1;
    run.onLine = [&](pid_t pid, const std::string&) {
      double start = CpuSeconds(pid);
      std::this_thread::sleep_for(std::chrono::seconds(5));
      used = (CpuSeconds(pid) - start) / 5.0;
    };
    Play(run, dir);
    std::printf("  %-36s %6.1f %%\n", c.name, used * 100.0);
    std::fflush(stdout);
  }
}

void Memory(const fs::path& dir) {
  std::printf("\npeak resident memory\n");
  for (bool level : {false, true}) {
    fs::remove_all(dir / "data");
    Run run;
    run.script =
        level ? std::string(kToLevel10) + "wait 10\nget scene\nquit\n" : "wait 10\nget scene\nquit\n";
    double peak = 0;
    run.onLine = [&](pid_t pid, const std::string&) { peak = PeakMiB(pid); };
    Play(run, dir);
    std::printf("  %-36s %6.1f MiB\n", level ? "level 10 after 10 s" : "menu after 10 s", peak);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  std::string only;
  binary = (fs::read_symlink("/proc/self/exe").parent_path() / "curbside").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--binary") == 0) binary = argv[i + 1];
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  XvfbServer xvfb(1280, 720);
  if (xvfb.display().empty()) {
    std::fprintf(stderr, "drawn_game_bench: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  char pattern[] = "/tmp/curbside-drawn-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  fs::path dir = pattern;
  if (only.empty() || only == "level") DrawnLevel(dir, seconds);
  if (only.empty() || only == "cpu") CpuUse(dir);
  if (only.empty() || only == "memory") Memory(dir);
  fs::remove_all(dir);
  return 0;
}
