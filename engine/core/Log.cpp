/*
 * Escapes and caps each line once, then sends the same text to standard error and to the sinks.
 * The quiet and debug flags filter standard error alone; a sink gets lines of every level and does
 * its own filtering. The state is shared by the whole process and has no lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace cs {
namespace {
// Built on first use, so a sink can be added even while other static objects are being set up.
std::map<int, Log::Sink>& Sinks() {
  static std::map<int, Log::Sink> sinks;
  return sinks;
}
// Ids start at 1, which leaves 0 free to mean that no sink was added.
int nextSink = 1;
bool quiet = false;
bool debug = false;

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads the first byte unchecked, so `s` must not be empty.
  unsigned char lead = byte(0);
  std::size_t n = 0;
  if (lead < 0x80)
    n = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  // Rejects a byte that cannot start a sequence, and a sequence cut off by the end of the text.
  if (n == 0 || n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if (n == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))) return 0;
  // For example, F4 90 80 80 would be U+110000 and is refused here, while F4 8F BF BF is U+10FFFF
  // and passes.
  if (n == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))) return 0;
  return n;
}
}  // namespace

std::string Log::Printable(std::string_view line) {
  std::string out;
  out.reserve(std::min(line.size(), kMaxLineBytes) + 32);
  std::size_t i = 0;
  while (i < line.size()) {
    std::string piece;
    // An escape uses up one input byte, so after a bad byte the scan tries again at the very next
    // one.
    std::size_t used = 1;
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\n') {
      piece = "\\n";
    } else if (c == '\r') {
      piece = "\\r";
    } else if (c == '\t') {
      piece = "\\t";
    } else if (std::size_t n = Utf8Length(line.substr(i)); n == 0 || c < 0x20 || c == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      piece = hex;
    } else {
      piece = line.substr(i, n);
      used = n;
    }
    // Checked before appending, so neither an escape nor a character is cut in half. The rest is
    // counted in input bytes: 20000 plain letters give 16384 of them and then " [... 3616 more
    // bytes]".
    if (out.size() + piece.size() > kMaxLineBytes) break;
    out += piece;
    i += used;
  }
  if (i < line.size()) out += " [... " + std::to_string(line.size() - i) + " more bytes]";
  return out;
}

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Debug:
      return "debug";
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "";
}

void Log::Write(Level level, std::string_view raw) {
  std::string line = Printable(raw);
  if (!quiet && (level != Level::Debug || debug)) {
    if (level == Level::Info)
      std::fprintf(stderr, "%s\n", line.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", LevelName(level), line.c_str());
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

void Log::SetDebug(bool on) {
  debug = on;
}

bool Log::DebugEnabled() {
  return debug;
}

LogCapture::LogCapture() {
  // The sink holds `this`, which is why the class cannot be copied and its destructor removes the
  // sink.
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
