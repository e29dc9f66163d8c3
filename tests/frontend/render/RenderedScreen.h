#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "frontend/render/FrameLoop.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/PictureFile.h"

// A window on a private X server for a drawn test; the pictures are kept beside the test binary,
// under artifacts/, for a person to look at.
class RenderedScreen {
 public:
  // Callers skip when there is no Xvfb to draw on.
  static bool Available() { return XvfbServer::Available(); }

  // Empty when the window is up; otherwise why not.
  std::string Open(int width = 1280, int height = 720) {
    xvfb_ = std::make_unique<XvfbServer>(width, height);
    if (xvfb_->display().empty()) return "Xvfb did not start";
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    cs::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.width = width;
    settings.height = height;
    window_ = cs::GlWindow::Open(settings, error);
    return window_ ? std::string() : error;
  }

  // Draws one frame of `engine` into `file` and returns how many different colours it holds.
  int Shoot(cs::Engine& engine, const std::string& file) {
    if (!engine.GetSystem<cs::GlRenderer>()) engine.AddSystem<cs::GlRenderer>(engine);
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    cs::FrameLoopSettings loop;
    loop.screenshot = (dir / file).string();
    loop.frames = 1;
    EXPECT_EQ(cs::RunFrameLoop(engine, *window_, loop), 0);
    SDL_Surface* loaded = cs::test::LoadPicture(loop.screenshot);
    if (!loaded) return 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    std::set<int> colours;
    auto* px = static_cast<unsigned char*>(rgb->pixels);
    for (int y = 0; y < rgb->h; y += 4)
      for (int x = 0; x < rgb->w; x += 4) {
        unsigned char* p = px + y * rgb->pitch + x * 3;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      }
    SDL_FreeSurface(rgb);
    return static_cast<int>(colours.size());
  }

  // How many pixels of a kept picture are exactly `rgb`.
  static int CountPixels(const std::string& file, unsigned char r, unsigned char g, unsigned char b) {
    auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artifacts" / file;
    SDL_Surface* loaded = cs::test::LoadPicture(path);
    if (!loaded) return -1;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    int count = 0;
    for (int y = 0; y < rgb->h; ++y)
      for (int x = 0; x < rgb->w; ++x) {
        auto* p = static_cast<unsigned char*>(rgb->pixels) + y * rgb->pitch + x * 3;
        count += p[0] == r && p[1] == g && p[2] == b;
      }
    SDL_FreeSurface(rgb);
    return count;
  }

 private:
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<cs::GlWindow> window_;
};
