/*
 * Keeps the total time of each frame in memory and, while a CSV is open, also writes a row per
 * frame to it. Add works with or without a file, so the summary never depends on one. Close is
 * where write failures come to light; the destructor only closes a stream still open and reports
 * nothing.
 */
#include "engine/core/FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/prefs/OutputFile.h"

namespace cs {

FrameStats::~FrameStats() {
  if (csv_) std::fclose(csv_);
}

bool FrameStats::Open(const std::string& csvPath, std::string& error) {
  int fd = OpenOutputFile(csvPath, error);
  if (fd < 0) return false;
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close, after errno has been read.
  csv_ = ::fdopen(fd, "w");
  if (!csv_) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  path_ = csvPath;
  std::fputs("frame,total_ms,logic_ms,physics_ms,draw_ms,swap_ms,main_cpu_ms,driver_wait_ms,busy,scale\n",
             csv_);
  return true;
}

void FrameStats::Add(const FrameTime& f) {
  totals_.push_back(f.total);
  if (!csv_) return;
  std::fprintf(csv_, "%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%.2f\n", totals_.size(), f.total, f.logic,
               f.physics, f.draw, f.swap, f.cpu, f.wait, f.busy ? 1 : 0, static_cast<double>(f.scale));
}

bool FrameStats::Close(std::string& error) {
  if (!csv_) return true;
  // A write that failed on the way leaves the stream's error flag; the last rows fail at the flush.
  std::string why;
  if (std::fflush(csv_) != 0 || ::fsync(::fileno(csv_)) != 0) why = std::strerror(errno);
  if (why.empty() && std::ferror(csv_)) why = "a write failed";
  if (std::fclose(csv_) != 0 && why.empty()) why = std::strerror(errno);
  // fclose gives up the stream even when it fails, so clearing the pointer keeps the destructor
  // from closing it twice.
  csv_ = nullptr;
  if (!why.empty()) error = "the frame statistics were not all written to '" + path_ + "': " + why;
  return why.empty();
}

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = totals_.size();
  if (totals_.empty()) return s;
  std::vector<double> sorted = totals_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least p of the frames do not exceed.
  auto rank = [&](double p) {
    // With 10 frames, p95 gives ceil(9.5) = 10, so index 9; the median gives 5, so index 4.
    auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(at, 1, sorted.size()) - 1];
  };
  s.median = rank(0.5);
  s.p95 = rank(0.95);
  s.p99 = rank(0.99);
  s.max = sorted.back();
  // A frame of exactly 50 ms is not counted.
  s.over50ms = static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 50.0));
  return s;
}

std::string FrameStats::Describe(const Summary& s) {
  char text[200];
  std::snprintf(text, sizeof text,
                "%zu frames: median %.1f ms, p95 %.1f ms, p99 %.1f ms, max %.1f ms, %zu over 50 ms", s.frames,
                s.median, s.p95, s.p99, s.max, s.over50ms);
  return text;
}

}  // namespace cs
