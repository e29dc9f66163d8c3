// The garage's car, turned any way, stands clear of everything the car screen draws over it (and
// of the banner), centred in the room between those, on a phone held either way and on desktops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdUnit.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

struct Cover {
  std::string path;
  cs::Rect box;  // window pixels, lower-left origin, as the camera projects
};

// Everything drawn over the world but what fills the window (the screen's drag area, dim layers).
std::vector<Cover> Covers(glm::vec2 window) {
  std::vector<Cover> covers;
  for (cs::Canvas* canvas : cs::Canvas::ActiveCanvasesInDrawOrder())
    canvas->ForEachGraphicInDrawOrder([&](cs::Graphic& g, const cs::Rect*) {
      auto* text = dynamic_cast<cs::Text*>(&g);
      if (g.DrawColor().a < 0.05f || (text && text->text.empty()) || !g.rectTransform()) return;
      const cs::Rect r = g.rectTransform()->CanvasRect();
      const float k = canvas->scaleFactor();
      const cs::Rect box{r.x * k, r.y * k, r.width * k, r.height * k};
      if (box.width * box.height < 0.5f * window.x * window.y) covers.push_back({g.gameObject().Path(), box});
    });
  for (const cs::Rect& banner : cs::ads::AdNetwork::Current()->BannerScreenRects())
    covers.push_back({"the banner", banner});
  return covers;
}

class ShowcaseFramingTest : public GameFixture {
 protected:
  void TearDown() override {
    cs::Canvas::SetScreenSize(1280, 720);
    GameFixture::TearDown();
  }
};

TEST_F(ShowcaseFramingTest, TheCarStandsCentredInTheRoomTheCardsLeave) {
  ads = AdBackEnd::Scripted;
  Install();
  StartToMenu();
  cs::ads::BannerView banner("test-banner", cs::ads::kBannerSize, cs::ads::AdPosition::Top, "menubannerView");
  banner.LoadAd({});
  cs::ads::AdNetwork::Current()->Fill(banner);
  Click("MainMenuCanvas/MainMenuPanel/PlayButton");
  Click("MainMenuCanvas/LevelSelection/NextButton");
  ASSERT_TRUE(Active("MainMenuCanvas/CarSelection"));
  cs::GameObject* turntable = Find("Garage/Showcase");
  ASSERT_NE(turntable, nullptr);
  for (glm::ivec2 size :
       {glm::ivec2(390, 844), glm::ivec2(844, 390), glm::ivec2(1280, 720), glm::ivec2(800, 600)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    cs::Canvas::SetScreenSize(size.x, size.y);
    engine->RunFor(0.5);
    const glm::vec2 window(size);
    cs::Camera* camera = cs::Camera::Active(*engine);
    ASSERT_EQ(camera->gameObject().name(), "GarageCamera");
    cs::GameObject* car = nullptr;
    for (const auto& child : turntable->children())
      if (child->activeSelf()) car = child.get();
    ASSERT_NE(car, nullptr);
    const std::vector<Cover> covers = Covers(window);
    // The car's outline as the turntable turns it round.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int degrees = 0; degrees < 360; degrees += 30) {
      turntable->transform().SetLocalEulerAngles({0.0f, static_cast<float>(degrees), 0.0f});
      const auto shown = camera->ScreenRectOf(*car, window);
      ASSERT_TRUE(shown) << degrees;
      for (const Cover& c : covers)
        EXPECT_FALSE(shown->Overlaps(c.box)) << "under " << c.path << " at " << degrees;
      lo = glm::min(lo, shown->min());
      hi = glm::max(hi, shown->max());
    }
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.x, window.x);
    EXPECT_LE(hi.y, window.y);
    // The room round it: up to the nearest thing drawn (or the window's edge) on each side.
    glm::vec2 from(0.0f), to = window;
    for (const Cover& c : covers) {
      if (c.box.y < hi.y && c.box.max().y > lo.y) {
        if (c.box.max().x <= lo.x) from.x = std::max(from.x, c.box.max().x);
        if (c.box.x >= hi.x) to.x = std::min(to.x, c.box.x);
      }
      if (c.box.x < hi.x && c.box.max().x > lo.x) {
        if (c.box.max().y <= lo.y) from.y = std::max(from.y, c.box.max().y);
        if (c.box.y >= hi.y) to.y = std::min(to.y, c.box.y);
      }
    }
    const glm::vec2 room = to - from, before = lo - from, after = to - hi;
    EXPECT_NEAR(before.x, after.x, 0.1f * room.x) << "across, in a room from " << from.x << " to " << to.x;
    EXPECT_NEAR(before.y, after.y, 0.1f * room.y) << "up, in a room from " << from.y << " to " << to.y;
    // Framed, not lost in it: the car takes most of the room one way.
    EXPECT_GE(std::max((hi.x - lo.x) / room.x, (hi.y - lo.y) / room.y), 0.6f);
  }
}

}  // namespace
}  // namespace game::test
