#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// The debug log: free-text lines to standard error and any attached sinks (the log file, tests).
// Every line is made safe to print first: control characters and bytes that are not UTF-8 are
// escaped, and a line longer than kMaxLineBytes is cut. Debug lines reach standard error and the
// log file only when debug logging is on; captures in tests see them always.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;
  static constexpr std::size_t kMaxLineBytes = 16 * 1024;  // room for a few paths of the longest kind

  static void Debug(std::string_view line) { Write(Level::Debug, line); }
  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetQuiet(bool quiet);  // keeps standard error clean in tests and headless runs
  static void SetDebug(bool on);
  static bool DebugEnabled();

  // The line as it is logged: escaped and capped.
  static std::string Printable(std::string_view line);
  static const char* LevelName(Level level);
};

// Collects the lines logged during its lifetime, debug lines included.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int sink_;
};

}  // namespace cs
