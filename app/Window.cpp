#include "app/Window.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include "engine/core/Paths.h"
#endif

namespace cs {

const WindowPart* OpenWindowPart(std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  return &curbside_window_part;
#else
  static const WindowPart* part = nullptr;
  if (part) return part;
  // Installed in the program's library folder; in a build folder, beside the program.
  const std::filesystem::path dir = ExecutableDirectory();
  std::filesystem::path module = (dir / CURBSIDE_WINDOW_FROM_BIN).lexically_normal();
  std::error_code ec;
  if (std::filesystem::path beside = dir / module.filename();
      !std::filesystem::exists(module, ec) && std::filesystem::exists(beside, ec))
    module = beside;
  // Every symbol is bound now, so a module that does not fit this program says so here.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = std::string("the window part of the game cannot be loaded: ") + dlerror();
    return nullptr;
  }
  part = static_cast<const WindowPart*>(dlsym(handle, "curbside_window_part"));
  if (!part) error = "the window part of the game (" + module.string() + ") has no entry";
  return part;
#endif
}

}  // namespace cs
