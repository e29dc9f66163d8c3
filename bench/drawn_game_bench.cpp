// The real game binary in a window on a private Xvfb, driven by a script: level 10 drawn at
// 1280 x 720 while the bot drives it (frames a second, median, p95, p99 and max frame time, from
// the game's own --frame-stats) on every core, on 2 cores and on 1 (the game pinned to them, as
// `taskset -c 0,1` would, llvmpipe's threads as it picks them) and with llvmpipe limited to 2 and
// 1 rasteriser threads (LP_NUM_THREADS); the CPU the game uses uncapped, capped and with its window
// hidden (from /proc over 5 s); and its peak memory at the menu and in level 10 (drawn and
// headless), beside the peak of a program that holds only the driver's window and one triangle.
//
// Also the longest frames after a scene load, a save and a download, and the main-thread CPU of
// each frame of a level-10 race on 2 cores.
//
//   drawn_game_bench [--seconds N] [--binary PATH] [--only level|cpu|memory|stalls|race] [--runs N]
//                    [--level N]
//
// --level: the level the frame times are taken in (10); the rest stays in level 10.
// --runs: how many rounds of memory figures are taken (3); the median is printed. Also how many
// times the race's main-thread CPU is taken, each run printed.
#include <fcntl.h>
#include <sched.h>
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

#include "tests/engine/net/LocalHttpServer.h"
#include "tests/frontend/render/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

std::string binary;

// A level on a fresh store with the bot at the wheel, past the start countdown. The menu resets
// the intro's counter when it opens, so the counter is set after it, or the intro would be drawn.
std::string ToLevel(int level) {
  const std::string n = std::to_string(level);
  return "set pref SelectedLevel int " + n + "\nset pref CurrentLevel int " + n +
         "\n"
         "set pref CarRecommended int 1\n"
         "set pref Mode int 1\n"
         "autoplay on\n"
         "wait 1\n"
         "set pref VideoPlayCounter int 1\n"
         "load GamePlay\n"
         "wait 4\n";
}
const std::string kToLevel10 = ToLevel(10);

struct Run {
  std::vector<std::string> args;
  std::string script;
  std::string env;  // NAME=VALUE, or empty
  int cores = 0;    // the game pinned to the first this many of our cores; 0 for all
  // Called with the child's pid for each line it prints (the `get` commands).
  std::function<void(pid_t, const std::string&)> onLine;
};

// Starts the game, feeds each printed line to onLine, and waits for it to end; `peakMiB` gets the
// most memory it held at once over its whole run.
int Play(const Run& run, const fs::path& dir, double* peakMiB = nullptr) {
  fs::path script = dir / "script.txt";
  std::ofstream(script) << run.script;
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    if (!run.env.empty()) putenv(const_cast<char*>(run.env.c_str()));
    if (run.cores > 0) {
      cpu_set_t allowed, pinned;
      CPU_ZERO(&pinned);
      sched_getaffinity(0, sizeof allowed, &allowed);
      for (int c = 0, n = 0; c < CPU_SETSIZE && n < run.cores; ++c)
        if (CPU_ISSET(c, &allowed)) {
          CPU_SET(c, &pinned);
          ++n;
        }
      sched_setaffinity(0, sizeof pinned, &pinned);
    }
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
  if (peakMiB) *peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds of CPU the process (all threads), or with `tid` one of its threads, has used so far.
double CpuSeconds(pid_t pid, pid_t tid = 0) {
  std::ifstream stat("/proc/" + std::to_string(pid) + (tid ? "/task/" + std::to_string(tid) : "") + "/stat");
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

// A line of the process's status in MiB ("VmHWM": the peak resident memory).
double StatusMiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}
double PeakMiB(pid_t pid) {
  return StatusMiB(pid, "VmHWM");
}

// The frame times of the last `seconds` of a --frame-stats file, latest first; `scales` gets the
// render scale of each of those frames.
std::vector<double> LastFrames(const fs::path& csv, double seconds, std::vector<double>* scales = nullptr) {
  std::ifstream in(csv);
  std::vector<double> all, scale;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::size_t comma = line.find(','), last = line.rfind(',');
    if (comma == std::string::npos) continue;
    all.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
    scale.push_back(std::strtod(line.c_str() + last + 1, nullptr));
  }
  std::vector<double> last;
  double sum = 0;
  for (std::size_t i = all.size(); i-- > 0 && sum < seconds * 1000.0;) {
    last.push_back(all[i]);
    if (scales) scales->push_back(scale[i]);
    sum += all[i];
  }
  return last;
}

double Rank(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(at, 1, v.size()) - 1];
}

void DrawnLevel(const fs::path& dir, double seconds, int level) {
  std::printf(
      "level %d drawn at 1280x720 for %.0f s, the bot driving (times in ms; cpu: all threads,\n"
      "main: the game's own thread, both per frame; scale: the last frame's, and how often it\n"
      "changed in those seconds)\n",
      level, seconds);
  std::printf("%-18s %-6s %-9s %8s %8s %8s %8s %8s %6s %8s %8s\n", "cores", "asked", "scale", "fps", "median",
              "p95", "p99", "max", ">50ms", "cpu", "main");
  struct Limit {
    const char* name;
    int cores;
    const char* env;
  };
  for (const Limit& limit :
       {Limit{"all cores", 0, ""}, Limit{"2 cores", 2, ""}, Limit{"1 core", 1, ""},
        Limit{"LP_NUM_THREADS=2", 0, "LP_NUM_THREADS=2"}, Limit{"LP_NUM_THREADS=1", 0, "LP_NUM_THREADS=1"}}) {
    for (const char* scale : {"1", "auto"}) {
      fs::path csv = dir / "frames.csv";
      fs::remove_all(dir / "data");
      Run run;
      run.args = {"--no-vsync", "--fps-cap", "0", "--render-scale", scale, "--frame-stats", csv.string()};
      run.script = ToLevel(level) + "get scene\nwait " + std::to_string(seconds) + "\nget scene\nquit\n";
      run.env = limit.env;
      run.cores = limit.cores;
      // The CPU over the drawn seconds, per frame: the work a frame costs, which a busy machine
      // changes less than the time it takes.
      double cpu[2] = {}, main[2] = {};
      int line = 0;
      run.onLine = [&](pid_t pid, const std::string&) {
        if (line > 1) return;
        cpu[line] = CpuSeconds(pid);
        main[line++] = CpuSeconds(pid, pid);
      };
      if (Play(run, dir) != 0 || line < 2) {
        std::printf("%-18s the game did not finish its script\n", limit.name);
        continue;
      }
      std::vector<double> scales;
      std::vector<double> f = LastFrames(csv, seconds, &scales);
      int changes = 0;
      for (std::size_t i = 1; i < scales.size(); ++i) changes += scales[i] != scales[i - 1];
      char drawn[16];
      std::snprintf(drawn, sizeof drawn, "%.2f %d", scales.empty() ? 0.0 : scales.front(), changes);
      double sum = 0;
      for (double t : f) sum += t;
      auto slow = std::count_if(f.begin(), f.end(), [](double t) { return t > 50.0; });
      const double frames = std::max<double>(1.0, static_cast<double>(f.size()));
      std::printf("%-18s %-6s %-9s %8.1f %8.1f %8.1f %8.1f %8.1f %6ld %8.2f %8.2f\n", limit.name, scale,
                  drawn, sum > 0 ? 1000.0 * static_cast<double>(f.size()) / sum : 0.0, Rank(f, 0.5),
                  Rank(f, 0.95), Rank(f, 0.99), Rank(f, 1.0), static_cast<long>(slow),
                  1000.0 * (cpu[1] - cpu[0]) / frames, 1000.0 * (main[1] - main[0]) / frames);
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

double Median(std::vector<double> v) {
  return Rank(std::move(v), 0.5);
}

// The floor program's peak, or a negative number when it did not run.
double DriverFloor() {
  const std::string command = (fs::read_symlink("/proc/self/exe").parent_path() / "driver_floor").string();
  FILE* child = popen(command.c_str(), "r");
  double peak = -1;
  if (child && std::fscanf(child, "%lf", &peak) != 1) peak = -1;
  if (child) pclose(child);
  return peak;
}

// The median with the lowest and highest of `v`, in MiB.
std::string Spread(const std::vector<double>& v) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.1f MiB (%.1f, %.1f)", Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return text;
}

// The floor program, the menu and level 10 take turns, round after round, so a busy spell on the
// machine falls on all three alike; the game's share is its peak less the floor's of the same round.
void Memory(const fs::path& dir, int runs) {
  std::printf("\npeak resident memory over %d interleaved rounds: median (lowest, highest)\n", runs);
  struct Case {
    const char* name;
    std::string script;
    std::vector<double> peaks, shares;
  };
  Case cases[] = {{"menu after 10 s", "wait 10\nget scene\nquit\n", {}, {}},
                  {"level 10 after 10 s", std::string(kToLevel10) + "wait 10\nget scene\nquit\n", {}, {}}};
  std::vector<double> floors;
  for (int i = 0; i < runs; ++i) {
    const double floor = DriverFloor();
    if (floor < 0) {
      std::printf("  the floor program (driver_floor) did not run\n");
      return;
    }
    floors.push_back(floor);
    std::printf("  round %d: floor %.1f", i + 1, floor);
    for (Case& c : cases) {
      fs::remove_all(dir / "data");
      Run run;
      run.script = c.script;
      double peak = 0;
      run.onLine = [&](pid_t pid, const std::string&) { peak = PeakMiB(pid); };
      Play(run, dir);
      c.peaks.push_back(peak);
      c.shares.push_back(peak - floor);
      std::printf(", %s %.1f", c.name, peak);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("  %-36s %s\n", "the floor (window, 1 shaded triangle)", Spread(floors).c_str());
  for (const Case& c : cases) {
    std::printf("  %-36s %s, above the floor %s\n", c.name, Spread(c.peaks).c_str(),
                Spread(c.shares).c_str());
  }
  std::vector<double> headless;
  for (int i = 0; i < runs; ++i) {
    fs::remove_all(dir / "data");
    Run run;
    run.script = std::string(kToLevel10) + "wait 10\nget scene\nquit\n";
    run.args = {"--headless"};
    double whole = 0;  // a headless run ends at once after `get`: its peak is that of the whole run
    Play(run, dir, &whole);
    headless.push_back(whole);
  }
  std::printf("  %-36s %s\n", "level 10 after 10 s, headless", Spread(headless).c_str());
}

// The longest frames of each thing that must not hold a frame up: a scene load (menu to level 1,
// level 1 to level 10, level 10 to the menu), a save of the preferences, and the game list and its
// pictures arriving from a server. One run each, on a fresh store; the figures are of the frames
// after the cause began (the scene's own first frames included), the menu or level around it
// drawn as usual.
void Stalls(const fs::path& dir) {
  std::printf("\nframes after a scene load, a save or a download (ms; the split of the longest frame)\n");
  std::printf("%-22s %7s %8s %8s %6s %9s %5s %9s %8s   %s\n", "cause", "frames", "median", "max", ">50ms",
              "max logic", "busy", "busy max", "busy cpu",
              "longest: total logic physics draw swap cpu wait busy");
  // The game list is answered after 2 s, so its pictures arrive while the menu is up.
  cs::test::LocalHttpServer server;
  std::string list = "<MoreGames><Android><AccountName>Curbside Team</AccountName>";
  for (const auto& picture :
       fs::directory_iterator(fs::path(CURBSIDE_SOURCE_DIR) / "content" / "LocalData")) {
    std::ifstream in(picture.path(), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    std::string name = picture.path().stem().string(), path = "/" + std::to_string(list.size()) + ".png";
    server.ServeFixed(path, 200, png);
    list += "<Game><GameName>" + name + "</GameName><GameIcon>" + server.Url(path) +
            "</GameIcon><GameScreenshot>" + server.Url(path) +
            "</GameScreenshot><PlayStoreLink>https://store.test/" + name +
            "</PlayStoreLink><GameRatting>4.5</GameRatting></Game>";
  }
  list += "</Android></MoreGames>";
  server.Serve("/list", [list](cs::test::LocalHttpServer::Connection& c) {
    for (int i = 0; i < 200 && !c.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(list.size()) + "\r\n\r\n" + list);
  });
  fs::path content = dir / "content";
  fs::remove_all(content);
  fs::copy(fs::path(CURBSIDE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  {
    std::ifstream in(content / "config.json");
    std::string config((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "\"listUrl\": \"\"";
    config.replace(config.find(key), key.size(), "\"listUrl\": \"" + server.Url("/list") + "\"");
    std::ofstream(content / "config.json") << config;
  }

  const std::string menu =
      "set pref PolicyAgreed float 1\nset pref CarRecommended int 1\nset pref Mode int 1\n";
  auto level = [](int n) {
    return "set pref SelectedLevel int " + std::to_string(n) + "\nset pref CurrentLevel int " +
           std::to_string(n) + "\nwait 1\nset pref VideoPlayCounter int 1\nwait 1\n";
  };
  struct Cause {
    const char* name;
    std::string before;  // the run up to the cause, then the cause itself
    double seconds;      // the frames measured after the cause
    std::vector<std::string> args;
    double lasts = 0;  // how long the cause itself runs (the saves' waits), measured too
  };
  std::string saves;
  for (int i = 1; i <= 6; ++i) saves += "set pref SaveTest int " + std::to_string(i) + "\nwait 0.4\n";
  const Cause causes[] = {
      {"(menu, nothing)", menu + "wait 2\n", 3, {}},
      {"(level 10, nothing)", menu + level(10) + "load GamePlay\nwait 3\n", 3, {}},
      {"menu -> level 1", menu + level(1) + "load GamePlay\n", 3, {}},
      {"level 1 -> level 10",
       menu + level(1) + "load GamePlay\nwait 3\n" + level(10) + "load GamePlay\n",
       3,
       {}},
      {"level 10 -> menu", menu + level(10) + "load GamePlay\nwait 3\nload MainMenu\n", 3, {}},
      {"6 saves in the menu", menu + "wait 2\n" + saves, 0.5, {}, 2.4},
      {"game list, 9 pictures", menu + "wait 1\n", 3, {"--content", content.string()}},
  };
  for (const Cause& c : causes) {
    fs::path csv = dir / "frames.csv";
    fs::remove_all(dir / "data");
    Run run;
    run.args = {"--no-vsync", "--render-scale", "1", "--frame-stats", csv.string(), "--autoplay"};
    run.args.insert(run.args.end(), c.args.begin(), c.args.end());
    char wait[32];
    std::snprintf(wait, sizeof wait, "wait %.2f\n", c.seconds);
    run.script = c.before + wait + "quit\n";
    if (Play(run, dir) != 0) {
      std::printf("%-22s the game did not finish its script\n", c.name);
      continue;
    }
    // A tenth of a second more, so that the frame that ran the cause is among those measured.
    std::vector<double> f = LastFrames(csv, c.lasts + c.seconds + 0.1);
    // The longest frame's row, for its split; the most logic (scene builds and saves count there)
    // of any frame; and the frames marked busy (a load, a save or a download in them): how many,
    // the longest, and the most CPU the main thread spent in one, which a busy machine inflates
    // less than the wall time.
    std::ifstream in(csv);
    std::string line, longest;
    double most = -1, logic = 0, busyMost = 0, busyCpu = 0;
    int busy = 0;
    std::getline(in, line);
    std::vector<std::string> rows;
    while (std::getline(in, line)) rows.push_back(line);
    for (std::size_t i = rows.size() - std::min(rows.size(), f.size()); i < rows.size(); ++i) {
      std::vector<double> cells;  // frame, total, logic, physics, draw, swap, main cpu, driver wait, busy
      std::istringstream fields(rows[i]);
      for (std::string cell; std::getline(fields, cell, ',');)
        cells.push_back(std::strtod(cell.c_str(), nullptr));
      if (cells.size() < 9) continue;
      logic = std::max(logic, cells[2]);
      if (cells[1] > most) {
        most = cells[1];
        longest = rows[i].substr(rows[i].find(',') + 1);
      }
      if (cells[8] == 1) {
        ++busy;
        busyMost = std::max(busyMost, cells[1]);
        busyCpu = std::max(busyCpu, cells[6]);
      }
    }
    auto slow = std::count_if(f.begin(), f.end(), [](double t) { return t > 50.0; });
    std::printf("%-22s %7zu %8.1f %8.1f %6ld %9.1f %5d %9.1f %8.1f   %s\n", c.name, f.size(), Rank(f, 0.5),
                Rank(f, 1.0), static_cast<long>(slow), logic, busy, busyMost, busyCpu, longest.c_str());
    std::fflush(stdout);
  }
}

// Level 10 from the start's GO through the park to the clear panel (40 s), the bot driving, the
// game on 2 cores at scale 0.7: each frame's main-thread CPU (the game and its calls into the
// driver), which the load on a shared machine changes far less than the frame's wall time, as
// median, p95, p99 and max, and the frames furthest above the median, by their time into the race.
void RaceFrames(const fs::path& dir, int runs) {
  constexpr double kSeconds = 40;
  std::printf(
      "\nlevel 10 race (GO to the clear panel, %.0f s), 2 cores, scale 0.7: main-thread CPU per frame\n",
      kSeconds);
  std::printf("%-4s %7s %7s %8s %7s %7s %7s %7s   %s\n", "run", "frames", "fps", "wall p99", "p50", "p95",
              "p99", "max", "longest (s into the race: cpu ms, draw ms)");
  for (int i = 0; i < runs; ++i) {
    fs::path csv = dir / "frames.csv";
    fs::remove_all(dir / "data");
    Run run;
    run.args = {"--no-vsync", "--fps-cap", "0", "--render-scale", "0.7", "--frame-stats", csv.string()};
    run.script = kToLevel10 + "wait " + std::to_string(kSeconds) + "\nquit\n";
    run.cores = 2;
    if (Play(run, dir) != 0) {
      std::printf("%-4d the game did not finish its script\n", i + 1);
      continue;
    }
    // The columns by name, so that more of them change nothing here.
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');) names.push_back(name);
    auto column = [&](const char* name) {
      return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const std::size_t total = column("total_ms"), cpu = column("main_cpu_ms"), draw = column("draw_ms");
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
      std::vector<double> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, ',');)
        cells.push_back(std::strtod(cell.c_str(), nullptr));
      if (cells.size() == names.size()) rows.push_back(std::move(cells));
    }
    if (std::max({total, cpu, draw}) >= names.size()) {
      std::printf("%-4d the frame statistics lack a column\n", i + 1);
      continue;
    }
    std::size_t first = rows.size();
    for (double sum = 0; first > 0 && sum < kSeconds * 1000.0;) sum += rows[--first][total];
    std::vector<double> times, cpus;
    struct Long {
      double at, cpu, draw;
    };
    std::vector<Long> longest;
    double at = 0;
    for (std::size_t r = first; r < rows.size(); ++r) {
      times.push_back(rows[r][total]);
      cpus.push_back(rows[r][cpu]);
      longest.push_back({at / 1000.0, rows[r][cpu], rows[r][draw]});
      at += rows[r][total];
    }
    std::sort(longest.begin(), longest.end(), [](const Long& a, const Long& b) { return a.cpu > b.cpu; });
    longest.resize(std::min<std::size_t>(longest.size(), 4));
    std::string named;
    for (const Long& l : longest) {
      char text[64];
      std::snprintf(text, sizeof text, "  %.1f: %.1f, %.1f", l.at, l.cpu, l.draw);
      named += text;
    }
    const double frames = static_cast<double>(times.size());
    std::printf("%-4d %7zu %7.1f %8.1f %7.2f %7.2f %7.2f %7.2f  %s\n", i + 1, times.size(),
                at > 0 ? 1000.0 * frames / at : 0.0, Rank(times, 0.99), Rank(cpus, 0.5), Rank(cpus, 0.95),
                Rank(cpus, 0.99), Rank(cpus, 1.0), named.c_str());
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  int runs = 3, level = 10;
  std::string only;
  binary = (fs::read_symlink("/proc/self/exe").parent_path() / "curbside").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--binary") == 0) binary = argv[i + 1];
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--level") == 0) level = std::clamp(std::atoi(argv[i + 1]), 1, 10);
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
  if (only.empty() || only == "level") DrawnLevel(dir, seconds, level);
  if (only.empty() || only == "cpu") CpuUse(dir);
  if (only.empty() || only == "memory") Memory(dir, runs);
  if (only.empty() || only == "stalls") Stalls(dir);
  if (only.empty() || only == "race") RaceFrames(dir, runs);
  fs::remove_all(dir);
  return 0;
}
