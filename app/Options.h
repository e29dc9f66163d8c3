#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cs {

// The largest window side the display layer accepts.
constexpr int kMaxWindowSide = 16384;

// The command line of `curbside`.
struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string script;      // automation script file, "-" for standard input
  std::string dataDir;     // overrides the user data directory
  std::string contentDir;  // overrides the content directory
  bool fullscreen = false;
  int width = 1280, height = 720;
  // Given on the command line: then they win over what the last run's window was.
  bool fullscreenGiven = false, sizeGiven = false;
  std::optional<std::uint32_t> seed;  // the random generator's; none: fixed headless, fresh in a window
  bool vsync = true;
  int fpsCap = 144;           // frames a second without vsync; 0 for no cap
  std::string frameStats;     // CSV of every frame's time
  float renderScale = -1.0f;  // of the 3D view; 0: automatic; below 0: the saved setting "RenderScale"
  std::string screenshot;     // render `frames` frames, save a PNG here and quit
  int frames = 1;
  bool autoplay = false;
  bool ads = true;
  bool debugLog = false;     // also log the debug lines
  bool launchTrace = false;  // print each start-up step's time stamp; quit once the menu is drawn
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace cs
