#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace cs {

namespace {

std::string ErrnoText() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot be opened: " + ErrnoText();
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
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  const char* step = "create";
  bool ok = false;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  return true;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(aside, ec) && !ec) break;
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
