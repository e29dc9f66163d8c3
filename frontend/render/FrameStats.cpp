/*
 * Collects frame times and reduces them to percentiles. Add keeps each total in memory and, with
 * an open file, writes a CSV row; Summarise sorts a copy of the totals, and Describe turns the
 * result into one line of text.
 */
#include "frontend/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cs {

FrameStats::FrameStats(const std::string& csvPath) {
  if (csvPath.empty()) return;
  csv_.open(csvPath, std::ios::trunc);
  if (csv_) csv_ << "frame,total_ms,logic_ms,physics_ms,draw_ms,swap_ms\n";
}

void FrameStats::Add(const FrameTime& f) {
  // Stored first, so that the size is also the row's frame number, from 1.
  totals_.push_back(f.total);
  if (!csv_.is_open()) return;
  char line[160];
  std::snprintf(line, sizeof line, "%zu,%.3f,%.3f,%.3f,%.3f,%.3f\n", totals_.size(), f.total, f.logic,
                f.physics, f.draw, f.swap);
  csv_ << line;
}

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = totals_.size();
  if (totals_.empty()) return s;
  std::vector<double> sorted = totals_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least p of the frames do not exceed.
  auto rank = [&](double p) {
    // For 10 frames, p = 0.95 gives ceil(9.5) = 10, the tenth smallest time, at index 9.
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
