/*
 * Holds stamped log lines in memory until Keep opens the file, then writes each one straight to
 * it. The constructor registers a sink that captures this, so the destructor must remove it; kept_
 * and the stream's state decide where the sink sends a line.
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
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
  return text;
}
}  // namespace

LogFile::LogFile(const fs::path& path) : path_(path) {
  sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug && !Log::DebugEnabled()) return;
    std::string stamped = TimeStamp() + ' ' + Log::LevelName(level) + ": " + std::string(line);
    if (!kept_) {
      held_.push_back(std::move(stamped));
    } else if (out_.is_open()) {
      out_ << stamped << '\n';
      // Flushed per line, so a crash leaves what was logged before it in the file.
      out_.flush();
    }
  });
}

void LogFile::Keep() {
  if (kept_) return;
  kept_ = true;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    fs::path previous = path_;
    // Appends to the whole name, so game.log becomes game.log.1; the rename below replaces an
    // older .1.
    previous += ".1";
    fs::rename(path_, previous, ec);
    if (ec)
      Log::Warning("the previous log could not be kept as '" + previous.string() + "': " + ec.message());
  }
  out_.open(path_, std::ios::trunc);
  if (!out_) {
    Log::Warning("the log file '" + path_.string() + "' cannot be written; logging to standard error only");
    // With kept_ already true and the stream closed, the sink drops later lines instead of piling
    // them up.
    return;
  }
  for (auto& line : held_) out_ << line << '\n';
  out_.flush();
  held_.clear();
}

LogFile::~LogFile() {
  if (sink_) Log::RemoveSink(sink_);
}

}  // namespace cs
