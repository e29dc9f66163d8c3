/*
 * Moves the old log aside, opens a new one and attaches a sink that writes each line with time and
 * level. The sink lives as long as the object, and a file that cannot be opened costs a warning,
 * not the run.
 */
#include "engine/core/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace cs {
namespace fs = std::filesystem;

namespace {
// Local time to the millisecond: "2026-05-01 14:03:07.042".
std::string TimeStamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps just the part below one second, which strftime cannot print.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
  return text;
}
}  // namespace

LogFile::LogFile(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) {
    fs::path previous = path;
    previous += ".1";
    // A rename replaces an existing ".1" file, so one earlier run is kept.
    fs::rename(path, previous, ec);
    if (ec)
      Log::Warning("the previous log could not be kept as '" + previous.string() + "': " + ec.message());
  }
  out_.open(path, std::ios::trunc);
  if (!out_) {
    Log::Warning("the log file '" + path.string() + "' cannot be written; logging to standard error only");
    // sink_ stays 0 here, which tells the destructor that there is nothing to remove.
    return;
  }
  sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug && !Log::DebugEnabled()) return;
    out_ << TimeStamp() << ' ' << Log::LevelName(level) << ": " << line << '\n';
    // Flushed per line, so that earlier lines are in the file if the program crashes.
    out_.flush();
  });
}

LogFile::~LogFile() {
  if (sink_) Log::RemoveSink(sink_);
}

}  // namespace cs
