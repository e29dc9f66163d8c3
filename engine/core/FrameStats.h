#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace cs {

// One frame's time, split the way a player or a script wants to see it, in milliseconds. The
// phases are wall time; `cpu` is what the main thread itself ran (the game and the driver's calls
// on it) from the frame's start to its present, and `wait` the rest of that span, in which it
// waited, mostly for the driver's raster threads, at whichever phase the driver chose to block.
struct FrameTime {
  double total = 0, logic = 0, physics = 0, draw = 0, swap = 0;
  double cpu = 0, wait = 0;
  bool busy = false;  // it held a scene load, a save or a download (FrameProbe::MarkBusy)
  float scale = 1;    // the 3D view's render scale it was drawn at
};

// Every frame's time, written as CSV when a file is open, and summed up at the end.
class FrameStats {
 public:
  struct Summary {
    std::size_t frames = 0;
    double median = 0, p95 = 0, p99 = 0, max = 0;
    std::size_t over50ms = 0;
  };

  FrameStats() = default;  // sums up, writes nothing
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  // Opens the CSV (see OpenOutputFile) and writes its header; false with the reason in `error`.
  bool Open(const std::string& csvPath, std::string& error);
  bool writing() const { return csv_ != nullptr; }

  void Add(const FrameTime& frame);
  // Writes out and closes the CSV; false, with the reason, when any of it was not written.
  bool Close(std::string& error);
  Summary Summarise() const;
  // "412 frames: median 6.9 ms, p95 ..., max ..., 0 over 50 ms"
  static std::string Describe(const Summary& summary);

 private:
  std::FILE* csv_ = nullptr;
  std::string path_;
  std::vector<double> totals_;
};

}  // namespace cs
