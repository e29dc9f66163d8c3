/*
 * Drives a ScrollRect with synthetic pointer events and checks where its content ends up. The
 * fixture builds a horizontal view over a wider content strip, with a button inside the strip and
 * a probe beside the ScrollRect. Pointer moves go through the EventSystem, which has to tell a
 * drag from a click; the cases then read the content's anchored position, the click count and the
 * probe's record. Moving left makes the anchored x negative.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace cs;

namespace {

// Records the drag events that reach its object, next to the scroll view's own handlers.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> seen;
  // Holds the delta of the latest drag event alone, not the sum over the gesture.
  glm::vec2 lastDelta{0.0f};
  void OnBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    seen.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { seen.push_back("end"); }
};

class ScrollRectTest : public cs::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 400 x 200 view at (100, 100) showing a 1000-wide strip of content, left edge first.
    view = AddImage("view", {100, 100, 400, 200})->gameObject().AddComponent<ScrollRect>();
    view->vertical = false;
    auto* content = RectTransform::Create("content", &view->gameObject());
    content->anchorMin = content->anchorMax = content->pivot = {0, 0};
    content->sizeDelta = {1000, 200};
    view->content = content;
    // The rectangle is in canvas coordinates; AddButton subtracts the content's corner (100, 100),
    // so the button sits at (50, 50) inside the strip and travels with it.
    item = AddButton("item", {150, 150, 100, 50}, itemClicks, &content->gameObject());
    probe = view->gameObject().AddComponent<DragProbe>();
  }
  // Presses at `from`, moves in equal steps and releases at `to`. The last step has i == steps, so
  // it lands on `to` itself and the release adds no movement. Points are in canvas units with y
  // up, valid for the reference-size window because Px flips y against 720.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    events->PointerDown(Px(from.x, from.y));
    for (int i = 1; i <= steps; ++i) {
      glm::vec2 p = from + (to - from) * (float(i) / steps);
      events->PointerMove(Px(p.x, p.y));
    }
    events->PointerUp(Px(to.x, to.y));
  }
  RectTransform& content() { return *view->content; }

  ScrollRect* view = nullptr;
  Button* item = nullptr;
  // The button's listener keeps a reference to this counter.
  int itemClicks = 0;
  DragProbe* probe = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisAndEveryHandlerHearsIt) {
  Drag({400, 200}, {300, 260});
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-100, 0));  // vertical movement is not allowed
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"begin", "drag", "drag", "drag", "drag", "end"}));
  // A quarter of (-100, 60): the event carries both axes, even though the view uses just x.
  EXPECT_EQ(probe->lastDelta, glm::vec2(-25, 15));
  EXPECT_FALSE(view->dragging());
  // The strip can travel 1000 - 400 = 600 units, and 100 of them are used.
  EXPECT_NEAR(view->normalizedPosition().x, 100.0f / 600.0f, 1e-5);
}

TEST_F(ScrollRectTest, DragDistancesAreInCanvasUnitsAtAnyWindowSize) {
  Canvas::SetScreenSize(1920, 1080);  // 1.5 pixels per unit
  events->PointerDown({600, 700});
  // 150 pixels to the left divided by 1.5 is 100 units.
  events->PointerMove({450, 700});
  events->PointerUp({450, 700});
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-100, 0));
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
  Drag({300, 200}, {450, 200});  // right, past the left edge
  EXPECT_EQ(content().anchoredPosition, glm::vec2(0, 0));
  Drag({450, 200}, {110, 200});
  // One drag covers 340 units, so it takes two to pass the limit: 680 asked for, 600 allowed.
  Drag({450, 200}, {110, 200});
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-600, 0));  // the right edge meets the view's
  EXPECT_FLOAT_EQ(view->normalizedPosition().x, 1.0f);
  view->SetNormalizedPosition({0.5f, 0.0f});
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-300, 0));
}

TEST_F(ScrollRectTest, DragStartedOnAButtonScrollsAndDoesNotClick) {
  // After the 80 unit scroll the button spans x 70 to 170, so the release at 120 is still over it.
  // The click is withheld because of the drag, not because the pointer left the button.
  Drag({200, 170}, {120, 170});
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-80, 0));
  EXPECT_EQ(itemClicks, 0);
  EXPECT_NE(item->state(), Selectable::State::Pressed);
  // A press that moves less than the drag threshold is still a click.
  Drag({120, 170}, {125, 170}, 1);
  EXPECT_EQ(itemClicks, 1);
  EXPECT_EQ(content().anchoredPosition, glm::vec2(-80, 0));
}

TEST_F(ScrollRectTest, InertiaIsOffUnlessAsked) {
  auto flick = [&] {
    events->PointerDown(Px(400, 200));
    for (int i = 1; i <= 3; ++i) {
      events->PointerMove(Px(400 - 30.0f * i, 200));
      // A step between the moves spreads them over frames, giving the drag a speed that inertia
      // can carry on.
      engine.Step();
    }
    events->PointerUp(Px(310, 200));
    glm::vec2 released = content().anchoredPosition;
    engine.RunFor(0.5);
    return content().anchoredPosition.x - released.x;
  };
  EXPECT_EQ(flick(), 0.0f);
  view->inertia = true;
  // The second flick starts at -90 and is released at -180, far from the -600 limit, so clamping
  // does not cut the glide short.
  EXPECT_LT(flick(), -10.0f);  // keeps gliding left after the release
}

}  // namespace
