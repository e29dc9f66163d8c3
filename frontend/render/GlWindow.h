#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace cs {

struct WindowSettings {
  std::string title = "Curbside";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string icon;  // a picture file for the window's icon; none when empty
};

// The desktop's class of the game's windows, as its desktop entry names it.
constexpr const char* kWindowClass = "io.curbside.parking";

// The desktop window with its OpenGL 3.3 core context, current on the calling thread.
class GlWindow {
 public:
  // Connects to the display, so that a start without one stops before anything else is done;
  // false with the reason otherwise. Open does it too when it has not been done.
  static bool StartVideo(std::string& error);
  // The part of the main display that windows may use (its size less the desktop's panels).
  static glm::ivec2 UsableDisplaySize();
  // Fails with a message when there is no display or no GL 3.3 core context.
  static std::unique_ptr<GlWindow> Open(const WindowSettings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;  // in window points, which a high-density display scales up
  // The size the window has, or had before it went fullscreen, within the display it is on.
  glm::ivec2 WindowedSize() const;
  bool fullscreen() const;
  // Leaving fullscreen gives the window back its own size.
  void ToggleFullscreen();
  void Present();
  // Whether the display paces the frames (vsync was asked for and granted).
  bool vsync() const { return vsync_; }
  // Minimised, or unmapped by the window system or by Hide.
  bool hidden() const;
  void Hide();
  void Show();
  // Writes what has been drawn into the back buffer this frame (call before Present) as a PNG,
  // replacing `path` whole or leaving it as it was.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  glm::ivec2 windowed_{0, 0};  // the size to come back to from fullscreen
};

}  // namespace cs
