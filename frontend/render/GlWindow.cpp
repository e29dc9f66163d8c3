#include "frontend/render/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/LaunchTrace.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngEncoder.h"
#include "frontend/render/Gl.h"

#if defined(__SANITIZE_ADDRESS__)
#define CURBSIDE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURBSIDE_LEAK_CHECKED 1
#endif
#endif
#ifdef CURBSIDE_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>
#endif

namespace cs {

namespace {
bool videoStarted = false;

#ifdef CURBSIDE_LEAK_CHECKED
// The leak checker runs at exit, after the last context has unloaded the GL driver: by then it
// can neither see the driver's own references to what it keeps nor name the driver, so a windowed
// run always reported 240 bytes "from an unknown module". Under the checker the libraries a GL
// window brings in stay loaded to the end; what they keep is then seen as kept, and a real leak
// of theirs is named, where tools/lsan.supp lists them.
std::set<std::string> LoadedLibraries() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

void KeepLoadedUntilExit(const std::set<std::string>& before) {
  for (const std::string& name : LoadedLibraries())
    if (!before.count(name)) (void)dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// The window's icon from a PNG file; null, with a warning, when it cannot be read.
SDL_Surface* LoadIcon(const std::string& file, std::shared_ptr<const Sprite>& picture) {
  std::string error;
  if (auto bytes = ReadWholeFile(file, error)) {
    auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    picture = DecodePicture({data, bytes->size()}, PictureLimits{}, error);
  }
  if (!picture) {
    Log::Warning("the window icon '" + file + "' cannot be read: " + error);
    return nullptr;
  }
  // SDL only reads the pixels while the icon is set, so the surface may borrow them.
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->pixels.data()), picture->width,
                                            picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

bool GlWindow::StartVideo(std::string& error) {
  if (videoStarted) return true;
  // Docks tie the window to its launcher by its class (X) or application id (Wayland), which SDL
  // would otherwise take from the program's file name; the player's own choice stays.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Curbside");  // what sound and screensaver applets list
  // With none of these set there is no display to find, and SDL's probe for one would only add
  // libwayland's complaint that XDG_RUNTIME_DIR is not set.
#ifndef __EMSCRIPTEN__  // a page always has its canvas
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("XDG_RUNTIME_DIR") && !set("SDL_VIDEODRIVER")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
#endif
  // The game takes no text input, so X's input method needs no compose table; parsing the
  // locale's (thousands of lines) was most of SDL's video start. Only for that start, so that a
  // program the game opens (a browser) keeps the player's own compose keys.
  const bool noCompose = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "", 1) == 0;
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (noCompose) unsetenv("XCOMPOSEFILE");
  if (started != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drawing off screen, which would run a window nobody sees;
  // that fallback counts as no display unless it was asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display (only SDL's " + driver + " video driver is available)";
    return false;
  }
  videoStarted = true;
  LaunchTrace::Mark("sdl-video");
  return true;
}

glm::ivec2 GlWindow::UsableDisplaySize() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
    return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  return {r.w, r.h};
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  std::unique_ptr<GlWindow> w(new GlWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef CURBSIDE_LEAK_CHECKED
  const std::set<std::string> before = LoadedLibraries();  // the GL window loads the driver
#endif
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->windowed_ = {settings.width, settings.height};
  std::shared_ptr<const Sprite> picture;
  if (SDL_Surface* icon = settings.icon.empty() ? nullptr : LoadIcon(settings.icon, picture)) {
    SDL_SetWindowIcon(w->window_, icon);
    SDL_FreeSurface(icon);
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
#ifdef CURBSIDE_LEAK_CHECKED
  KeepLoadedUntilExit(before);
#endif
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  bool paced = SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) == 0 && settings.vsync;
  if (settings.vsync && !paced) Log::Warning(std::string("vsync unavailable: ") + SDL_GetError());
  w->vsync_ = paced && SDL_GL_GetSwapInterval() != 0;
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

glm::ivec2 GlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::WindowedSize() const {
  glm::ivec2 size = fullscreen() ? windowed_ : WindowSize();
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0)
    size = glm::min(size, glm::ivec2(display.w, display.h));
  return size;
}

bool GlWindow::fullscreen() const {
  // Compared with the whole mask because it spans more than one bit, one of them shared with
  // SDL_WINDOW_FULLSCREEN; a non-zero test would also accept exclusive fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GlWindow::ToggleFullscreen() {
  const bool leaving = fullscreen();
  if (!leaving) windowed_ = WindowSize();
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
    return;
  }
  // Without a window manager to restore it, the window would keep the screen's size.
  if (leaving) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

bool GlWindow::hidden() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void GlWindow::Hide() {
  SDL_HideWindow(window_);
}

void GlWindow::Show() {
  SDL_ShowWindow(window_);
}

void GlWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

bool GlWindow::SavePng(const std::string& path, std::string& error) const {
  glm::ivec2 size = DrawableSize();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  auto png = EncodePng(size.x, size.y, pixels.data(), true, error);  // GL rows run bottom-up
  if (!png) return false;
  if (!WriteFileDurably(path, *png, error)) {
    error = "cannot write " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace cs
