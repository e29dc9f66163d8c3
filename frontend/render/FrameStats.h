#pragma once
#include <fstream>
#include <string>
#include <vector>

namespace cs {

// One frame's time, split the way a player or a script wants to see it, in milliseconds.
struct FrameTime {
  double total = 0, logic = 0, physics = 0, draw = 0, swap = 0;
};

// Every frame's time, written as CSV when a file is given, and summed up at the end.
class FrameStats {
 public:
  struct Summary {
    std::size_t frames = 0;
    double median = 0, p95 = 0, p99 = 0, max = 0;
    std::size_t over50ms = 0;
  };

  // With an empty path nothing is written, nor when the file cannot be opened (see writing()).
  explicit FrameStats(const std::string& csvPath);
  bool writing() const { return csv_.is_open(); }

  void Add(const FrameTime& frame);
  Summary Summarise() const;
  // "412 frames: median 6.9 ms, p95 ..., max ..., 0 over 50 ms"
  static std::string Describe(const Summary& summary);

 private:
  std::ofstream csv_;
  std::vector<double> totals_;
};

}  // namespace cs
