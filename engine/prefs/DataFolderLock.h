#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace cs {

// The running game's hold on its data folder. Two copies writing the same preferences would
// damage them, so the second one to start finds the folder taken and stops. The hold is an
// advisory lock (flock) on `<folder>/.lock`, dropped by the system however the process ends; a
// run that ends, or a start that fails, removes the file too, so the folder is left as it was.
class DataFolderLock {
 public:
  // Checks that the folder can hold the game's files (a writable folder, not a file, not a system
  // area, not a home folder itself) and takes it, then removes the temporaries that killed runs
  // left there. Null, with a one-line reason in `error`, when it cannot.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);
  ~DataFolderLock();
  // How many stray temporaries the take removed.
  std::size_t strayTemporaries() const { return strayTemporaries_; }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  DataFolderLock(int fd, std::filesystem::path file, std::size_t strays)
      : fd_(fd), file_(std::move(file)), strayTemporaries_(strays) {}
  int fd_;
  std::filesystem::path file_;
  std::size_t strayTemporaries_;
};

}  // namespace cs
