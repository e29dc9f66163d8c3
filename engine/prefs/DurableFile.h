#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// The files the game keeps in its data folder (the preferences, the replays, the local profile)
// are read and written through these, so every one of them survives a crash the same way.

// The whole file; nullopt with the reason in `error` when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error);

// Replaces `file` with `bytes` so that a killed process leaves either the old file or the new
// one: a temporary next to it (`<file>.tmp`) is written, flushed to disk and renamed over it, then
// the folder is flushed. On failure the old file is untouched and `error` names the step.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Renames a file that cannot be used to the first free `<file>.corrupt-<n>`, so nothing
// overwrites it; the new name, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string& error);

}  // namespace cs
