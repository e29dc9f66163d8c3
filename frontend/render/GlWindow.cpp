/*
 * Starts SDL's video, opens a window with an OpenGL context and hands both to the caller as one
 * object, or returns null with a message in `error`. Open fills the object step by step, and its
 * later failures just return, leaving the destructor to release whatever exists so far. The sizes,
 * fullscreen and hidden state are asked of SDL at each call, so they follow changes the window
 * system makes; only the vsync result is stored. SavePng reads the back buffer, so it belongs
 * between drawing and Present.
 */
#include "frontend/render/GlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/LaunchTrace.h"
#include "engine/core/Log.h"

namespace cs {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings, std::string& error) {
  // The game takes no text input, so X's input method needs no compose table; parsing the
  // locale's (thousands of lines) was most of SDL's video start. Only for that start, so that a
  // program the game opens (a browser) keeps the player's own compose keys.
  const bool noCompose = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "", 1) == 0;
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Before the check of `started`, so the variable is removed on failure too. Removing it restores
  // the environment, as `noCompose` is true only when it was unset before.
  if (noCompose) unsetenv("XCOMPOSEFILE");
  if (started != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen, which would run a window nobody sees;
  // that fallback counts as no display unless it was asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With "offscreen" chosen and nothing asked for, Open fails; with "offscreen" asked for by name,
  // it carries on.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display (only SDL's " + driver + " video driver is available)";
    return nullptr;
  }
  LaunchTrace::Mark("sdl-video");
  // From here on the destructor balances the SDL_InitSubSystem above, so later returns must not
  // quit the subsystem themselves.
  std::unique_ptr<GlWindow> w(new GlWindow());
  // Set before SDL_CreateWindow, because SDL chooses the window's pixel format from these
  // attributes.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!settings.icon.empty()) {
    if (SDL_Surface* icon = IMG_Load(settings.icon.c_str())) {
      SDL_SetWindowIcon(w->window_, icon);
      SDL_FreeSurface(icon);
    } else {
      // A bad icon is only logged; the window opens without it.
      Log::Warning("the window icon '" + settings.icon + "' cannot be read: " + IMG_GetError());
    }
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  bool paced = SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) == 0 && settings.vsync;
  if (settings.vsync && !paced) Log::Warning(std::string("vsync unavailable: ") + SDL_GetError());
  // The interval is read back, so `vsync_` is true only if the request succeeded and SDL also
  // reports a non-zero interval.
  w->vsync_ = paced && SDL_GL_GetSwapInterval() != 0;
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before its window and the video subsystem last. Either handle may be null
  // after a failed Open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

bool GlWindow::fullscreen() const {
  // Compared with the whole mask because it spans more than one bit, one of them shared with
  // SDL_WINDOW_FULLSCREEN; a non-zero test would also accept exclusive fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GlWindow::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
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
  // Rows are packed without gaps to match `pixels`. At GL's default alignment of 4, a width of
  // 1281 would take 3844 bytes a row instead of 3843 and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up, PNG rows top-down.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // For a height of 720, surface row 0 takes GL row 719. The surface side steps by `pitch`, since
  // SDL may pad its rows.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * size.x * 3,
                static_cast<std::size_t>(size.x) * 3);
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace cs
