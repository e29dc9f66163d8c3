#pragma once
#include <filesystem>

namespace cs {

class Engine;
struct Options;
struct StartFiles;

// Exit code when no window can be opened (no display, no OpenGL 3.3).
constexpr int kNoDisplayExitCode = 3;

// Runs the game in a window: opens it, draws every frame with the GL renderer, and returns the
// process exit code when the window closes, the game quits or the screenshot has been taken.
int RunDesktop(const Options& options, Engine& engine, const std::filesystem::path& contentDir,
               StartFiles& files);

}  // namespace cs
