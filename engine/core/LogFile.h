#pragma once
#include <filesystem>
#include <fstream>

namespace cs {

// The log file in the data folder: every line the log writes, with its time stamp and level. The
// previous run's file is kept beside it with ".1" appended. Debug lines go in only while debug
// logging is on.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  int sink_ = 0;
};

}  // namespace cs
