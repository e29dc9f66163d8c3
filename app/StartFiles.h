#pragma once
#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/FrameStats.h"

namespace cs {

struct Options;

// The files a run names on its command line, opened or checked before anything else starts, so
// that a mistake in them stops the start before a window opens or the data folder changes.
struct StartFiles {
  std::ifstream scriptFile;
  std::istream* script = nullptr;  // the script's commands, when one was given
  FrameStats frameStats;           // writing the CSV when --frame-stats was given
  std::function<void()> started;   // called once the run is under way (it keeps the log)
};

// The script opened for reading, the frame statistics for writing, the screenshot's file checked;
// false with a one-line reason in `error` when one of them cannot be used.
bool OpenStartFiles(const Options& options, StartFiles& files, std::string& error);

}  // namespace cs
