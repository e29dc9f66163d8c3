#pragma once
#include <filesystem>
#include <string>

namespace cs {

// Files the command line names for the game to write (a screenshot, the frame statistics) are
// held to what the data folder's stores accept: a regular file, never reached through a symbolic
// link, and never one whose opening would block (a FIFO) or that is not storage (a device).

// Opens `file` for writing, created when missing and emptied; the descriptor, or -1 with the
// reason in `error`.
int OpenOutputFile(const std::filesystem::path& file, std::string& error);

// Whether `file` can later be replaced whole (see WriteFileDurably): it is missing or a regular
// file, and its folder exists and is writable. False with the reason in `error`.
bool CanReplaceFile(const std::filesystem::path& file, std::string& error);

}  // namespace cs
