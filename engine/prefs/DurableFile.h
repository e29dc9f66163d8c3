#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// The files the game keeps in its data folder (the preferences, the replays, the local profile)
// are read and written through these, so every one of them survives a crash the same way.

// Files of the data folder are small; anything larger is not one of them.
constexpr std::size_t kMaxDataFileBytes = std::size_t(16) << 20;

// The whole file; nullopt with the reason in `error` when it cannot be read. Only a regular file
// is read, and never through a symbolic link: a FIFO would block the start, a device such as
// /dev/zero never ends, and a link can lead out of the folder. A file over `maxBytes` is refused.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes = kMaxDataFileBytes);

// Replaces `file` with `bytes` so that a killed process leaves either the old file or the new
// one: a temporary next to it (`<file>.tmp-<pid>-<n>`, a name no other writer uses, created new
// and never through a link) is written, flushed to disk and renamed over it, then the folder is
// flushed. On failure the old file is untouched and `error` names the step.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error);
// Runs after each file WriteFileDurably has replaced: a page copies its data folder to the
// browser's storage there. Set once, by the program's start.
void SetAfterDurableWrite(std::function<void()> hook);

// Opens a file of the data folder to append to, as ReadWholeFile reads one: created when absent,
// only a regular file, never through a symbolic link, never waiting on a FIFO. The descriptor, or
// -1 with the reason in `error`. `truncate` empties the file first.
int OpenForAppend(const std::filesystem::path& file, std::string& error, bool truncate = false);
// Writes all of `bytes` to `fd`; false, with errno set, when the system refuses some of them.
bool WriteAll(int fd, std::string_view bytes);

// Removes from `folder` the temporaries WriteFileDurably names (`<file>.tmp-<pid>-<n>`) that a
// killed or crashed run left behind, and returns how many. Only the holder of the folder's lock
// may call it, before it writes: then no living copy can own one of them.
std::size_t RemoveStrayTemporaries(const std::filesystem::path& folder);

// Renames a file that cannot be used to the first free `<file>.corrupt-<n>` (n up to 1000), so
// nothing overwrites it; the new name, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string& error);

}  // namespace cs
