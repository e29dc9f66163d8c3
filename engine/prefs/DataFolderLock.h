#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace cs {

// The running game's hold on its data folder. Two copies writing the same preferences would
// damage them, so the second one to start finds the folder taken and stops. The hold is an
// advisory lock (flock) on `<folder>/.lock`, dropped by the system however the process ends.
class DataFolderLock {
 public:
  // Checks that the folder can hold the game's files (a writable folder, not a file, not a system
  // area) and takes it. Null, with a one-line reason in `error`, when it cannot.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace cs
