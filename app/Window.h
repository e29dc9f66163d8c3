#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace cs {

class AudioBackend;
class Engine;
struct Options;
struct StartFiles;

// What only a window needs: SDL, GL, the fonts and the sound device, with everything they bring.
// On the desktop it is a module of its own (curbside-window.so), opened only when a window is
// wanted, so that a headless run maps and relocates none of those libraries; the web links it in.
struct WindowPart {
  bool (*startVideo)(std::string& error);        // false with the reason when no display can be used
  std::unique_ptr<AudioBackend> (*makeSound)();  // the sound device, opened after the first frame
  int (*run)(const Options& options, Engine& engine, const std::filesystem::path& contentDir,
             StartFiles& files);  // see RunDesktop
};

// The window part, opened on first use; null with the reason in `error` when it cannot be.
const WindowPart* OpenWindowPart(std::string& error);

}  // namespace cs

// The module's one entry.
extern "C" const cs::WindowPart curbside_window_part;
