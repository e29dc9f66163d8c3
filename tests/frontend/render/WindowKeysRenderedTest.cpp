#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "frontend/render/FrameLoop.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/PictureFile.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs;

namespace {

// The keys the frame loop keeps for itself, pressed as a player would (through SDL's queue) on a
// window of a private display larger than the window.
class WindowKeysRendered : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    WindowSettings settings;
    settings.width = 800;
    settings.height = 600;
    settings.vsync = false;
    std::string error;
    window = GlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    engine.AddSystem<GlRenderer>(engine);
    FrameLoopSettings s;
    s.screenshotDir = dir.path();
    loop = std::make_unique<FrameLoop>(engine, *window, s);
  }
  void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    // The window system takes a few frames to carry out a size change.
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(loop->RunFrame());
      SDL_Delay(20);
    }
  }
  int Screenshots() const {
    int n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
      SDL_Surface* shot = test::LoadPicture(entry.path());
      n += shot && shot->w == window->DrawableSize().x;
      if (shot) SDL_FreeSurface(shot);
    }
    return n;
  }

  XvfbServer xvfb{1280, 720};
  test::TempDir dir{"curbside-window-keys"};
  std::unique_ptr<GlWindow> window;
  Engine engine;
  std::unique_ptr<FrameLoop> loop;
};

// F11 twice used to leave the window at the screen's size, which the next run then took for the
// player's own.
TEST_F(WindowKeysRendered, FullscreenComesBackToTheWindowsOwnSize) {
  for (auto [key, mod] : {std::pair{SDLK_F11, KMOD_NONE}, std::pair{SDLK_RETURN, KMOD_LALT}}) {
    Press(key, mod);
    EXPECT_TRUE(window->fullscreen()) << SDL_GetKeyName(key);
    EXPECT_EQ(window->WindowSize(), glm::ivec2(1280, 720)) << SDL_GetKeyName(key);
    EXPECT_EQ(window->WindowedSize(), glm::ivec2(800, 600)) << SDL_GetKeyName(key);
    Press(key, mod);
    EXPECT_FALSE(window->fullscreen()) << SDL_GetKeyName(key);
    EXPECT_EQ(window->WindowSize(), glm::ivec2(800, 600)) << SDL_GetKeyName(key);
  }
}

TEST_F(WindowKeysRendered, PrintScreenAndF12EachSaveAScreenshot) {
  Press(SDLK_PRINTSCREEN);
  EXPECT_EQ(Screenshots(), 1);
  Press(SDLK_F12);
  EXPECT_EQ(Screenshots(), 2);
  // A screenshot a script asks for, and one that cannot be written, said as such.
  EXPECT_EQ(loop->ScreenshotNextFrame((dir.path() / "asked.png").string()), std::nullopt);
  EXPECT_EQ(Screenshots(), 3);
  auto failed = loop->ScreenshotNextFrame((dir.path() / "missing" / "x.png").string());
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find("No such file"), std::string::npos) << *failed;
}

// Docks tie a window to its launcher by the class the desktop entry names; SDL used to take the
// program's file name.
TEST_F(WindowKeysRendered, TheWindowsClassIsTheOneItsDesktopEntryNames) {
  std::ifstream entry(CURBSIDE_SOURCE_DIR "/packaging/io.curbside.parking.desktop");
  std::string line, named;
  while (std::getline(entry, line))
    if (line.rfind("StartupWMClass=", 0) == 0) named = line.substr(15);
  ASSERT_FALSE(named.empty());
  // The only window on the private display, found by its title.
  test::GameRun xprop = test::RunCommand("xprop -display " + xvfb.display() + " -name Curbside WM_CLASS");
  ASSERT_EQ(xprop.exitCode, 0) << "xprop (x11-utils) is needed";
  EXPECT_EQ(xprop.out, "WM_CLASS(STRING) = \"" + named + "\", \"" + named + "\"\n");
}

}  // namespace
