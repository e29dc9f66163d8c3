/*
 * Gives each llvmpipe thread of this process a CPU of its own on Linux; elsewhere the entry point
 * just returns 0. The threads are found by name under /proc/self/task and sorted by index, and
 * index i goes to the i-th CPU in the caller's affinity mask. The layout checks come before the
 * first pin, so a layout they reject is left untouched.
 */
#include "frontend/render/RasterThreads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace cs {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// The driver names its raster threads by their index.
constexpr std::string_view kRasterThread = "llvmpipe-";

struct RasterThread {
  pid_t tid;
  int index;
};

std::vector<RasterThread> FindRasterThreads() {
  std::vector<RasterThread> found;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind(kRasterThread, 0) != 0) continue;
    const std::string number = name.substr(kRasterThread.size());
    char* end = nullptr;
    const long index = std::strtol(number.c_str(), &end, 10);
    // The rest of the name must be a number and nothing else: "llvmpipe-12" gives 12, while
    // "llvmpipe-" and "llvmpipe-1x" are skipped.
    if (number.empty() || *end != '\0') continue;
    found.push_back(
        {static_cast<pid_t>(std::stol(task.path().filename().string())), static_cast<int>(index)});
  }
  return found;
}
}  // namespace

int SpreadRasterThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
  std::vector<RasterThread> threads = FindRasterThreads();
  if (threads.size() < 2 || threads.size() > cpus.size()) return 0;
  // One context's threads, numbered from 0: anything else is not the layout this is for.
  std::sort(threads.begin(), threads.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  // Two contexts would give 0, 0, 1, 1, and the second 0 fails at i = 1.
  for (std::size_t i = 0; i < threads.size(); ++i)
    if (threads[i].index != static_cast<int>(i)) return 0;
  int pinned = 0;
  for (const RasterThread& t : threads) {
    cpu_set_t one;
    CPU_ZERO(&one);
    // With CPUs 2 and 5 allowed, thread 1 goes to CPU 5.
    CPU_SET(cpus[static_cast<std::size_t>(t.index)], &one);
    if (sched_setaffinity(t.tid, sizeof one, &one) == 0) ++pinned;
  }
  return pinned;
}
#else
int SpreadRasterThreads() {
  return 0;
}
#endif

}  // namespace cs
