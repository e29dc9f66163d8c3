#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace cs {
namespace {
std::map<int, Log::Sink>& Sinks() {
  static std::map<int, Log::Sink> sinks;
  return sinks;
}
int nextSink = 1;
bool quiet = false;
}  // namespace

void Log::Write(Level level, std::string_view line) {
  if (!quiet) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  // A sink may remove itself while logging, so walk a copy.
  auto sinks = Sinks();
  for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  Sinks()[nextSink] = std::move(sink);
  return nextSink++;
}

void Log::RemoveSink(int id) {
  Sinks().erase(id);
}

void Log::SetQuiet(bool q) {
  quiet = q;
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace cs
