// The top-down view near the bay: the car and the bay together in the part of the screen that the
// heads-up display leaves free, at the window shapes players use.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/bay/Parking.h"
#include "game/session/Level.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class HudFreeAreaTest : public SessionFixture {
 protected:
  // The card at `path` in window pixels, lower-left origin, like the camera's screen points.
  cs::Rect OnScreen(const std::string& path) {
    auto* rt = engine.FindPath("GameplayCanvas/" + path)->GetComponent<cs::RectTransform>();
    cs::Rect r = rt->CanvasRect();
    float s = rt->canvas()->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
  }
};

TEST_F(HudFreeAreaTest, TopDownShowsTheCarAndTheBayClearOfTheHud) {
  const glm::ivec2 windows[] = {{1280, 720}, {800, 600}, {2560, 1080}};
  for (int level : {1, 4, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Open(level);
    SetAutoplay(true);
    RunToStart();
    cs::GameObject* bay = &engine.FindObjectOfType<Parking>()->gameObject();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return glm::distance(car().transform().position(), bay->transform().position()) < 14.0f; },
        120.0));
    SetAutoplay(false);
    gm().cam->SetMode(cs::CameraMode::TopDown);
    for (glm::ivec2 window : windows) {
      SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
      cs::Canvas::SetScreenSize(window.x, window.y);
      engine.RunFor(1.5);
      glm::vec2 screen(window);
      cs::Camera& camera = *cs::Camera::Active(engine);
      for (cs::GameObject* seen : {bay, &car()}) {
        auto rect = camera.ScreenRectOf(*seen, screen);
        ASSERT_TRUE(rect) << seen->name() << " is out of the view";
        EXPECT_GE(rect->x, 0.0f) << seen->name();
        EXPECT_GE(rect->y, 0.0f) << seen->name();
        EXPECT_LE(rect->max().x, screen.x) << seen->name();
        EXPECT_LE(rect->max().y, screen.y) << seen->name();
        for (const char* card :
             {"HUD/RaceClock", "HUD/ProgressBar", "HUD/FuelGauge", "HUD/Speedometer", "BtnsPanel/KeyHints"})
          EXPECT_FALSE(rect->Overlaps(OnScreen(card))) << seen->name() << " under " << card;
      }
    }
    cs::Canvas::SetScreenSize(1280, 720);
  }
}

}  // namespace
}  // namespace game::test
