#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/render/FrameLoop.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "tests/engine/render/XvfbServer.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The gameplay scene drawn on a private X server; the pictures are kept beside the test binary.
class GameplayRendered : public SessionFixture {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    xvfb = std::make_unique<XvfbServer>(1280, 720);
    ASSERT_FALSE(xvfb->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    cs::WindowSettings settings;
    settings.vsync = false;
    window = cs::GlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
  }

  // Draws one frame into `file` and returns how many different colours it holds.
  int Shoot(const std::string& file) {
    if (!engine.GetSystem<cs::GlRenderer>()) engine.AddSystem<cs::GlRenderer>(engine);
    fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "artifacts";
    fs::create_directories(dir);
    cs::FrameLoopSettings loop;
    loop.screenshot = (dir / file).string();
    loop.frames = 1;
    EXPECT_EQ(cs::RunFrameLoop(engine, *window, loop), 0);
    SDL_Surface* loaded = IMG_Load(loop.screenshot.c_str());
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

  std::unique_ptr<XvfbServer> xvfb;
  std::unique_ptr<cs::GlWindow> window;
};

TEST_F(GameplayRendered, ALevelBeingDriven) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(9.0);
  EXPECT_GT(Shoot("gameplay-level10-driving.png"), 200);
}

TEST_F(GameplayRendered, TheLevelClearPanel) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  engine.RunFor(6.0);
  EXPECT_GT(Shoot("gameplay-level10-clear.png"), 200);
}

TEST_F(GameplayRendered, TheFailurePanel) {
  Open(3);
  RunToStart();
  gm().currentTime = 0.3f;
  engine.RunFor(3.5);
  ASSERT_TRUE(gm().isGameOver);
  EXPECT_GT(Shoot("gameplay-level3-failed.png"), 200);
}

}  // namespace
}  // namespace game::test
