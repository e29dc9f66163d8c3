#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/prefs/DurableFile.h"

namespace cs {

namespace {
constexpr long kProcFilesystem = 0x9fa0;     // PROC_SUPER_MAGIC
constexpr long kSysFilesystem = 0x62656572;  // SYSFS_MAGIC

bool SameFolder(const struct stat& info, const char* other) {
  struct stat o {};
  return other && *other && ::stat(other, &o) == 0 && o.st_dev == info.st_dev && o.st_ino == info.st_ino;
}

// The user's home as the environment and the password file name it.
bool IsHomeFolder(const struct stat& info) {
  if (SameFolder(info, std::getenv("HOME"))) return true;
  const passwd* entry = ::getpwuid(::geteuid());
  return entry && SameFolder(info, entry->pw_dir);
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                     std::string& error) {
  const std::string unusable = "the data folder '" + folder.string() + "' cannot be used: ";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    error = unusable + std::strerror(errno);
    return nullptr;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = unusable + "it is not a folder";
    return nullptr;
  }
  // The game writes, and removes its leftovers, in its folder: these hold everybody's files.
  if (SameFolder(info, "/")) {
    error = unusable + "it is the root of the system; name a folder of the game's own";
    return nullptr;
  }
  if (IsHomeFolder(info)) {
    error = unusable + "it is a home folder itself; name a folder of the game's own inside it";
    return nullptr;
  }
  // The kernel's own folders may accept a write and keep nothing.
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) == 0 &&
      (long(fs.f_type) == kProcFilesystem || long(fs.f_type) == kSysFilesystem)) {
    error = unusable + "it is a system folder, not storage";
    return nullptr;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = unusable + "it is not writable (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::filesystem::path file = folder / ".lock";
  // The holder removes the file as it lets go: a copy that opened it just before then holds a
  // removed file, sees so and takes the folder anew (a few times: each retry means a copy ended).
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      error = unusable + "cannot create '" + file.string() + "' (" + std::strerror(errno) + ")";
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int why = errno;
      ::close(fd);
      error = why == EWOULDBLOCK
                  ? "another copy of the game is running on the data folder '" + folder.string() +
                        "'; close it first, or give this one its own --data-dir"
                  : unusable + "cannot lock '" + file.string() + "' (" + std::strerror(why) + ")";
      return nullptr;
    }
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      // Held: whatever temporary lies here now belongs to a run that is gone.
      return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, file, RemoveStrayTemporaries(folder)));
    }
    ::close(fd);
  }
  error = unusable + "'" + file.string() + "' keeps being replaced while it is taken";
  return nullptr;
}

// Removed while still held, so no other copy can be holding the file that goes.
DataFolderLock::~DataFolderLock() {
  ::unlink(file_.c_str());
  ::close(fd_);
}

}  // namespace cs
