/*
 * Prints a flushed time stamp for each start-up step once Begin has set the start time.
 */
#include "engine/core/LaunchTrace.h"

#include <chrono>
#include <cstdio>

namespace cs {
namespace {
bool traceOn = false;
std::chrono::steady_clock::time_point traceStart;
}  // namespace

void LaunchTrace::Begin() {
  traceOn = true;
  traceStart = std::chrono::steady_clock::now();
  Mark("main");
}

bool LaunchTrace::on() {
  return traceOn;
}

void LaunchTrace::Mark(std::string_view step) {
  // Without Begin there is no start time to measure from, so marks are dropped.
  if (!traceOn) return;
  auto now = std::chrono::steady_clock::now();
  // A string_view need not end in a null byte, so its length is passed as the precision.
  std::printf("launch %.*s %.6f %.1f\n", static_cast<int>(step.size()), step.data(),
              std::chrono::duration<double>(now.time_since_epoch()).count(),
              std::chrono::duration<double, std::milli>(now - traceStart).count());
  std::fflush(stdout);
}

}  // namespace cs
