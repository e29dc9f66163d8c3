#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cs {

// The log file in the data folder: every line the log writes, with its time stamp and level. The
// previous run's file is kept beside it with ".1" appended. Debug lines go in only while debug
// logging is on. Lines are held in memory until Keep: a start that fails before it leaves the
// last run's log as it was (the reason is on standard error).
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // The run has started: the previous log moves aside and the lines so far are written.
  void Keep();
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::filesystem::path path_;
  std::vector<std::string> held_;
  bool kept_ = false;
  std::ofstream out_;
  int sink_ = 0;
};

}  // namespace cs
