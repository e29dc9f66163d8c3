#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// The debug log: free-text lines to standard error and any attached sinks (the log file, tests).
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetQuiet(bool quiet);  // keeps standard error clean in tests and headless runs
};

// Collects the lines logged during its lifetime.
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
