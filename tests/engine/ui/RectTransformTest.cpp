/*
 * Checks the layout arithmetic from window to canvas to element. The window size and the canvas's
 * match setting give a scale and a canvas size; anchors, pivot, position and sizeDelta then place
 * a rectangle in the parent, whose scale and rotation carry on to its children. Rectangles are x,
 * y, width and height in canvas units, measured from the lower-left corner with y upwards. Results
 * are read straight after a change, without stepping the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace cs;

namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::SetScreenSize(1280, 720);
    root = GameObject::Create("Canvas");
    canvas = root->AddComponent<Canvas>();
  }
  // The screen size is static and outlives the fixture, so the sizes set by these tests are undone
  // for whatever runs next.
  void TearDown() override { Canvas::SetScreenSize(1280, 720); }

  Engine engine;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
};

// Compares with a tolerance because the layout is float arithmetic; the text tells which table row
// failed.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

TEST_F(RectTransformTest, CanvasSizeFollowsTheWindow) {
  struct Case {
    int w, h;
    float match;
    glm::vec2 size;
    float scale;
  };
  // Match 1 follows the height: 1080 / 720 = 1.5, and 1920 / 1.5 = 1280. Match 0 follows the
  // width: 1600 / 1280 = 1.25, which leaves 720 / 1.25 = 576 units of height.
  for (Case c : {Case{1280, 720, 1.0f, {1280, 720}, 1.0f}, Case{1920, 1080, 1.0f, {1280, 720}, 1.5f},
                 Case{1600, 720, 1.0f, {1600, 720}, 1.0f}, Case{1600, 720, 0.0f, {1280, 576}, 1.25f},
                 // Half-way in log space: width asks 2x, height 1x, the mix is sqrt(2).
                 Case{2560, 720, 0.5f, {2560 / 1.41421356f, 720 / 1.41421356f}, 1.41421356f}}) {
    Canvas::SetScreenSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2) << c.w << "x" << c.h;
  }
}

TEST_F(RectTransformTest, ScreenAndCanvasPointsConvertWithYFlipped) {
  Canvas::SetScreenSize(1920, 1080);
  // The window's top-left pixel is the canvas's upper-left corner.
  EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), glm::vec2(0, 720));
  EXPECT_EQ(canvas->ScreenToCanvas({1920, 1080}), glm::vec2(1280, 0));
  // At scale 1.5, x is 640 * 1.5 = 960; y is measured from the top, (720 - 180) * 1.5 = 810.
  EXPECT_EQ(canvas->CanvasToScreen({640, 180}), glm::vec2(960, 810));
  EXPECT_EQ(canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456})), glm::vec2(123, 456));
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectAtTwoWindowSizes) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect at1280x720, at1600x720;  // the 1600-wide window makes a 1600-unit canvas
  };
  // The lower-left corner is the anchor point plus the position, less pivot times size. For the
  // top-right case x is 1280 - 10 - 100 = 1170 and y is 720 - 20 - 50 = 650. Where the anchors are
  // apart, sizeDelta is added to their span: 1280 - 40 = 1240.
  std::vector<Case> cases = {
      {"centred, fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {540, 310, 200, 100},
       {700, 310, 200, 100}},
      {"top-right corner, pivot on the corner, inset",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {1170, 650, 100, 50},
       {1490, 650, 100, 50}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {20, 10, 1240, 700},
       {20, 10, 1560, 700}},
      {"bottom strip across the width",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 5},
       {0, 80},
       {0, 5, 1280, 80},
       {0, 5, 1600, 80}},
      {"left edge, pivot lower-left",
       {0, 0.5f},
       {0, 0.5f},
       {0, 0},
       {30, 0},
       {60, 60},
       {30, 360, 60, 60},
       {30, 360, 60, 60}},
  };
  auto* rt = RectTransform::Create("e", root);
  // One element serves all rows, so each row has to set all five fields or values from the row
  // before would remain.
  for (auto& c : cases) {
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.sizeDelta;
    Canvas::SetScreenSize(1280, 720);
    ExpectRect(rt->CanvasRect(), c.at1280x720, std::string(c.name) + " at 1280x720");
    Canvas::SetScreenSize(1600, 720);
    ExpectRect(rt->CanvasRect(), c.at1600x720, std::string(c.name) + " at 1600x720");
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheParentAndFollowItsScale) {
  auto* panel = RectTransform::Create("panel", root);
  panel->sizeDelta = {400, 200};  // centred: 440..840 x 260..460
  auto* child = RectTransform::Create("child", &panel->gameObject());
  // Both anchors sit on the parent's lower-right corner, (840, 260), and the pivot is the child's
  // own lower-right corner, so its x is 840 - 100 = 740.
  child->anchorMin = child->anchorMax = {1, 0};
  child->pivot = {1, 0};
  child->sizeDelta = {100, 40};
  ExpectRect(child->CanvasRect(), {740, 260, 100, 40}, "in the parent's lower-right corner");

  // A scale tween on the panel grows it about its pivot, and the child with it.
  panel->transform().localScale = glm::vec3(2.0f);
  // The centre stays at (640, 360), so doubling moves the left edge to 640 - 400 = 240. The
  // panel's lower-right corner goes to (1040, 160), and the child, now 200 wide, starts at 840.
  ExpectRect(panel->CanvasRect(), {240, 160, 800, 400}, "panel at scale 2");
  ExpectRect(child->CanvasRect(), {840, 160, 200, 80}, "child of the scaled panel");
  EXPECT_TRUE(child->ContainsCanvasPoint({1000, 200}));

  // A quarter turn about the centre: a wide panel stands upright.
  panel->transform().localScale = glm::vec3(1.0f);
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  // Width and height trade places about the same centre: 640 - 100 = 540 and 360 - 200 = 160.
  ExpectRect(panel->CanvasRect(), {540, 160, 200, 400}, "panel turned 90 degrees");
  // This point is inside only once the panel is turned, and the next one only while it is not, so
  // hit testing has to take the rotation into account.
  EXPECT_TRUE(panel->ContainsCanvasPoint({640, 500}));
  EXPECT_FALSE(panel->ContainsCanvasPoint({800, 360}));

  // A collapsed element takes no point at all.
  panel->transform().localScale = glm::vec3(0.0f);
  // Even the centre must miss, since a scale of zero cannot be inverted to map a point back into
  // the element.
  EXPECT_FALSE(panel->ContainsCanvasPoint(panel->CanvasCenter()));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchorsAndPivot) {
  auto* panel = RectTransform::Create("panel", root);
  panel->sizeDelta = {400, 200};
  auto* rt = RectTransform::Create("bar", &panel->gameObject());
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};  // stretched across the panel
  rt->pivot = {0, 0};
  rt->sizeDelta = {-20, 30};
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0));
  // The size asked for is the final one. Across, the anchors span the panel's 400 units, so
  // sizeDelta becomes 100 - 400 = -300; upwards they coincide, so it is simply 50.
  EXPECT_EQ(rt->sizeDelta, glm::vec2(-300, 50));
  ExpectRect(rt->CanvasRect(), {440, 260, 100, 50}, "resized bar");
}

}  // namespace
