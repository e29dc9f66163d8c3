#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cs {

namespace {

std::function<void()>& AfterDurableWrite() {
  static std::function<void()> hook;
  return hook;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// "<anything>.tmp-<digits>-<digits>", the name WriteFileDurably gives its temporaries.
bool IsTemporaryName(std::string_view name) {
  std::size_t mark = name.rfind(".tmp-");
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view numbers = name.substr(mark + 5);
  std::size_t dash = numbers.find('-');
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(numbers.substr(0, dash)) &&
         digits(numbers.substr(dash + 1));
}

}  // namespace

// One write may accept only part of the bytes, so this continues from done until all are taken; an
// empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int OpenForAppend(const std::filesystem::path& file, std::string& error, bool truncate) {
  // Non-blocking, so that a FIFO does not hold the start; fstat then tells what it is.
  int fd = ::open(
      file.c_str(),
      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "is a symbolic link" : "cannot be opened: " + ErrnoText();
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once; fstat then tells what it is.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    error = errno == ELOOP ? "is a symbolic link" : "cannot be opened: " + ErrnoText();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || std::uint64_t(info.st_size) > maxBytes) {
    error = !S_ISREG(info.st_mode) ? "is not a regular file"
                                   : "is " + std::to_string(info.st_size) + " bytes, over the limit of " +
                                         std::to_string(maxBytes);
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot be read: " + ErrnoText();
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // Appended by count, so zero bytes in the file are kept.
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {  // grew while being read
      error = "is over the limit of " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

void SetAfterDurableWrite(std::function<void()> hook) {
  AfterDurableWrite() = std::move(hook);
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  if (auto* engine = Engine::Instance()) engine->MarkFrameBusy();  // the flush can take a while
  // A name of this process alone: two writers never share a temporary, and whatever already sits
  // at the name (a planted link included) makes the create fail instead of being written through.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp;
  const char* step = "create";
  bool ok = false;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd >= 0) {
    step = "write";
    if (WriteAll(fd, bytes)) {
      step = "flush";
      if (::fsync(fd) == 0) ok = true;
    }
    int saved = errno;
    if (::close(fd) != 0 && ok) {
      step = "close";
      ok = false;
      saved = errno;
    }
    errno = saved;
  }
  if (ok) {
    step = "rename";
    ok = ::rename(temp.c_str(), file.c_str()) == 0;
  }
  if (!ok) {
    error = std::string(step) + " '" + temp.string() + "': " + ErrnoText();
    if (fd >= 0) ::unlink(temp.c_str());
    return false;
  }

  // The rename is only durable once the folder itself is flushed.
  std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0)
    Log::Warning("could not flush the folder of '" + file.string() + "': " + ErrnoText());
  if (dir >= 0) ::close(dir);
  if (auto& hook = AfterDurableWrite()) hook();
  return true;
}

std::size_t RemoveStrayTemporaries(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // unlink removes a planted link, not what it points at, and leaves a folder of that name alone.
    if (IsTemporaryName(it->path().filename().string()) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string& error) {
  constexpr int kMaxAsideNames = 1000;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    if (n > kMaxAsideNames) {
      error = "cannot be moved aside: '" + file.string() + ".corrupt-1' to -" +
              std::to_string(kMaxAsideNames) + " are all taken";
      return std::nullopt;
    }
    aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    // Looks at the name itself, so a dangling link counts as taken.
    auto status = std::filesystem::symlink_status(aside, ec);
    // Tested before ec, which may also be set for a missing file. If .corrupt-1 exists and
    // .corrupt-2 does not, the loop stops at 2.
    if (status.type() == std::filesystem::file_type::not_found) break;
    if (ec) {  // a name that cannot even be looked at (too long, say) will not become free
      error = "cannot be moved aside to '" + aside.string() + "': " + ec.message();
      return std::nullopt;
    }
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot be moved aside to '" + aside.string() + "': " + ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace cs
