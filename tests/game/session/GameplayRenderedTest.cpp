/*
 * Plays the real gameplay scene up to chosen moments and keeps pictures of them through Shoot. A
 * test opens a level, waits out the countdown, lets engine time run and then shoots, so the order
 * of those calls decides what the picture shows. The night test also reads its two pictures back
 * from disk and compares them. Without Xvfb the tests are skipped.
 */
#include <gtest/gtest.h>

#include "engine/render/PointLight.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// The gameplay scene drawn on a private X server.
class GameplayRendered : public SessionFixture {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open();
    ASSERT_TRUE(error.empty()) << error;
  }
  int Shoot(const std::string& file) { return screen.Shoot(engine, file); }
  // The mean brightness (0..255) of the lower half of a kept picture, where the road is.
  static double RoadBrightness(const std::string& file) {
    auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artifacts" / file;
    SDL_Surface* loaded = cs::test::LoadPicture(path);
    if (!loaded) return -1.0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    double sum = 0.0;
    int count = 0;
    // SDL stores rows from the top, so starting at h / 2 takes the lower half. Sampling every
    // second pixel both ways is enough for a mean: a 1280x720 picture gives 180 rows of 640, or
    // 115200 samples.
    for (int y = rgb->h / 2; y < rgb->h; y += 2)
      for (int x = 0; x < rgb->w; x += 2) {
        // Rows lie pitch bytes apart, which can be more than 3 * w because SDL may pad them.
        const auto* p = static_cast<unsigned char*>(rgb->pixels) + y * rgb->pitch + x * 3;
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++count;
      }
    SDL_FreeSurface(rgb);
    return count ? sum / count : -1.0;
  }

  RenderedScreen screen;
};

TEST_F(GameplayRendered, TheFirstLevelBeingDriven) {
  Open(1);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(4.0);
  EXPECT_GT(Shoot("gameplay-level1-driving.png"), 200);
}

TEST_F(GameplayRendered, ALevelBeingDriven) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(9.0);
  EXPECT_GT(Shoot("gameplay-level10-driving.png"), 200);
}

// The night street is drawn by its lamps and the car's headlights: put out, the road goes dark.
TEST_F(GameplayRendered, TheNightStreetUnderItsLampsAndHeadlights) {
  Open(8);
  SetAutoplay(true);
  RunToStart();
  engine.RunFor(3.0);
  EXPECT_GT(Shoot("gameplay-level8-night.png"), 200);
  std::vector<cs::PointLight*> lit = cs::PointLight::Enabled();
  ASSERT_GT(lit.size(), 2u);
  for (cs::PointLight* l : lit) l->SetEnabled(false);
  SetAutoplay(false);
  Shoot("gameplay-level8-night-unlit.png");
  double withLamps = RoadBrightness("gameplay-level8-night.png");
  double without = RoadBrightness("gameplay-level8-night-unlit.png");
  // A ratio rather than a fixed level: an unlit mean of 40 needs more than 50 with the lamps on.
  EXPECT_GT(withLamps, without * 1.25) << withLamps << " against " << without;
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
  // Nothing drives the car here. The clock is cut so that time runs out early in the 3.5 s, which
  // leaves the rest for the panel to come up.
  gm().currentTime = 0.3f;
  engine.RunFor(3.5);
  ASSERT_TRUE(gm().isGameOver);
  EXPECT_GT(Shoot("gameplay-level3-failed.png"), 200);
}

}  // namespace
}  // namespace game::test
