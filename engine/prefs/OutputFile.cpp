/*
 * Opens or vets a path the game is to write. OpenOutputFile decides on the opened descriptor, so
 * its checks hold for the very file that gets written. CanReplaceFile looks at names alone and
 * changes nothing on disk, so its answer describes only the moment of the call.
 */
#include "engine/prefs/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cs {

namespace {
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}
}  // namespace

int OpenOutputFile(const std::filesystem::path& file, std::string& error) {
  // Non-blocking, so that a FIFO without a reader fails at once instead of holding the start.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP    ? "it is a symbolic link"
            : errno == ENXIO  ? "it is not a regular file"
            : errno == EISDIR ? "it is a folder"
                              : std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // A FIFO that has a reader opens without error and is turned away here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    ::close(fd);
    return -1;
  }
  // Emptied only now, not by O_TRUNC in the open, so nothing is cut before the checks pass;
  // clearing the flags ends non-blocking mode for later writes.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool CanReplaceFile(const std::filesystem::path& file, std::string& error) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      error = "it is a symbolic link";
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
      return false;
    }
  } else if (errno != ENOENT) {
    error = std::strerror(errno);
    return false;
  }
  std::filesystem::path folder = FolderOf(file);
  if (::stat(folder.c_str(), &info) != 0) {
    error = "its folder '" + folder.string() + "' cannot be used: " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "'" + folder.string() + "' is not a folder";
    return false;
  }
  // Replacing creates and renames names in the folder, so its permissions count, not the file's
  // own.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "its folder '" + folder.string() + "' is not writable";
    return false;
  }
  return true;
}

}  // namespace cs
