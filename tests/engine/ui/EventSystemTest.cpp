/*
 * Drives the UI event system with points and simulated presses on a canvas built by UiFixture, and
 * checks which object answers. A raycast picks the top object at a point; a press and release
 * there become a click on the nearest button at or above that object in the hierarchy. The
 * automation calls, Click and CanClick, go by the same picture and refuse a target that a player
 * could not press. Click counters captured by the buttons show who was reached. Rectangles are x,
 * y, width and height on the canvas, also for child elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace cs;
using cs::test::UiFixture;

namespace {

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, RaycastFindsTheTopMostTarget) {
  auto* back = AddImage("back", {0, 0, 400, 400});
  auto* front = AddImage("front", {100, 100, 100, 100});
  // This and the next two share the rectangle of "front" and are made after it, so any of them
  // that still took hits would be found at (150, 150) in its place.
  auto* ghost = AddImage("ghost", {100, 100, 100, 100});
  ghost->raycastTarget = false;  // drawn on top but lets the pointer through
  auto* hidden = AddImage("hidden", {100, 100, 100, 100});
  hidden->gameObject().SetActive(false);
  auto* off = AddImage("disabledGraphic", {100, 100, 100, 100});
  off->SetEnabled(false);
  // A child lies above its parent: (320, 320) is inside both, and the label must win over "back".
  auto* label = AddImage("label", {300, 300, 50, 50}, &back->gameObject());

  // An overlay canvas made earlier in the frame but sorted above the first one.
  auto* overlayObject = GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  overlay->sortingOrder = 10;
  canvas->sortingOrder = 0;
  auto* cover = AddImage("cover", {0, 600, 100, 100}, nullptr);
  cover->gameObject().SetParent(overlayObject, false);
  // Has the same rectangle as the cover but stays on the game canvas, so at (50, 650) the sorting
  // orders of the two canvases decide: 10 against 0 finds the cover, -1 against 0 finds this one.
  auto* underCover = AddImage("underCover", {0, 600, 100, 100});

  struct Case {
    glm::vec2 at;
    GameObject* want;
  };
  for (Case c : {Case{{50, 50}, &back->gameObject()}, Case{{150, 150}, &front->gameObject()},
                 Case{{320, 320}, &label->gameObject()}, Case{{50, 650}, &cover->gameObject()},
                 Case{{600, 600}, nullptr}}) {
    // The last point, (600, 600), lies outside every rectangle, so the hit is null and must be
    // checked before its path is printed.
    GameObject* hit = EventSystem::Raycast(Px(c.at.x, c.at.y));
    EXPECT_EQ(hit, c.want) << "at " << c.at.x << "," << c.at.y << " hit " << (hit ? hit->Path() : "nothing");
  }
  EXPECT_NE(EventSystem::Raycast(Px(50, 650)), &underCover->gameObject());

  // Lowering the overlay below the game canvas puts the game's element on top.
  overlay->sortingOrder = -1;
  // The new order counts at the very next raycast, with no frame run in between.
  EXPECT_EQ(EventSystem::Raycast(Px(50, 650)), &underCover->gameObject());
}

TEST_F(EventSystemTest, MaskedContentTakesNoHitsOutsideTheMask) {
  auto* view = AddImage("view", {100, 100, 200, 200});
  view->gameObject().AddComponent<RectMask>();
  // The item spans x 250 to 450 and the mask x 100 to 300. So x 275 is in both, while x 400 is in
  // the item but cut off by the mask.
  auto* item = AddImage("item", {250, 100, 200, 50}, &view->gameObject());
  EXPECT_EQ(EventSystem::Raycast(Px(275, 120)), &item->gameObject());
  EXPECT_EQ(EventSystem::Raycast(Px(400, 120)), nullptr);
}

TEST_F(EventSystemTest, ClicksReachTheNearestButtonAndOnlyWhenReleasedOnIt) {
  int okClicks = 0, otherClicks = 0, underClicks = 0;
  // Made first and large enough to lie under both other buttons, so a click that falls through
  // them is counted in underClicks.
  AddButton("under", {0, 0, 600, 600}, underClicks);
  auto* ok = AddButton("ok", {100, 100, 200, 80}, okClicks);
  auto* caption = RectTransform::Create("caption", &ok->gameObject());
  caption->Stretch();
  // The raycast now finds the caption, which has no button of its own, so the click has to go up
  // to the parent "ok".
  caption->gameObject().AddComponent<Text>()->raycastTarget = true;  // a label that does take hits
  AddButton("other", {400, 100, 100, 80}, otherClicks);

  Tap({150, 120});  // on the caption: the button above it clicks
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(underClicks, 0);  // the button blocks what lies under it

  // Press and release must end on the same button. Here they differ, so neither the one pressed
  // nor the one under the release clicks.
  events->PointerDown(Px(150, 120));
  events->PointerUp(Px(450, 120));  // let go on another button
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(otherClicks, 0);

  ok->SetInteractable(false);
  Tap({150, 120});
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(underClicks, 0);  // a disabled button still covers the one under it

  ok->SetInteractable(true);
  ok->gameObject().SetActive(false);
  Tap({150, 120});
  EXPECT_EQ(underClicks, 1);  // a hidden button does not
}

TEST_F(EventSystemTest, TouchesArePressedAndReleasedIndependently) {
  int a = 0, b = 0;
  AddButton("a", {0, 0, 100, 100}, a);
  AddButton("b", {200, 0, 100, 100}, b);
  // The second argument tells the pointers apart. Pointer 1 goes down and up while pointer 0 is
  // still held, so each press has to be remembered by its own id.
  events->PointerDown(Px(50, 50), 0);
  events->PointerDown(Px(250, 50), 1);
  events->PointerUp(Px(250, 50), 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  events->PointerUp(Px(50, 50), 0);
  EXPECT_EQ(a, 1);
  events->PointerUp(Px(50, 50), 0);  // a second release without a press does nothing
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, ButtonStateAndTintFollowThePointer) {
  int clicks = 0;
  auto* button = AddButton("b", {0, 0, 100, 100}, clicks);
  auto* image = button->GetComponent<Image>();
  image->color = {1, 0.5f, 1, 1};
  // The tint is multiplied into the image's own colour, channel by channel: (1, 0.5, 1, 1) times
  // this gives the (0.5, 0.25, 0.5, 1) expected while pressed.
  button->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(button->state(), Selectable::State::Normal);
  events->PointerMove(Px(50, 50));
  EXPECT_EQ(button->state(), Selectable::State::Highlighted);
  events->PointerDown(Px(50, 50));
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  EXPECT_EQ(image->DrawColor(), glm::vec4(0.5f, 0.25f, 0.5f, 1));
  events->PointerUp(Px(50, 50));
  // Moving off the button after the release ends the highlight, so the state is Normal again
  // before the button is disabled.
  events->PointerMove(Px(500, 500));
  EXPECT_EQ(button->state(), Selectable::State::Normal);
  button->SetInteractable(false);
  EXPECT_EQ(button->state(), Selectable::State::Disabled);
  EXPECT_EQ(image->DrawColor(), image->color * button->colors.disabled);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsMark) {
  auto* t = AddImage("t", {0, 0, 50, 50})->gameObject().AddComponent<Toggle>();
  auto* mark = AddImage("mark", {10, 10, 30, 30}, &t->gameObject());
  // The mark covers the point tapped below, so it lets the pointer through to the toggle's own
  // image.
  mark->raycastTarget = false;
  t->graphic = mark;
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Tap({25, 25});
  Tap({25, 25});
  // The first value reported is false, so a new toggle starts switched on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // The second argument turns off the notice to listeners; the mark is still updated.
  t->SetIsOn(false, false);
  EXPECT_FALSE(mark->enabled());
  EXPECT_EQ(seen.size(), 2u);  // a silent change tells nobody
}

TEST_F(EventSystemTest, ClickForAutomationExplainsWhyItCannotClick) {
  int clicks = 0, coverClicks = 0;
  auto* target = AddButton("Play", {100, 100, 200, 100}, clicks);
  auto* offscreen = AddButton("Away", {2000, 100, 100, 100}, clicks);
  auto* disabled = AddButton("Locked", {500, 100, 100, 100}, clicks);
  disabled->SetInteractable(false);
  auto* hidden = AddButton("Hidden", {700, 100, 100, 100}, clicks);
  hidden->gameObject().SetActive(false);
  // The label has no button and no graphic. It is refused because the button above it is disabled,
  // so the reason is looked up through the parents.
  auto* lockedLabel = RectTransform::Create("Label", &disabled->gameObject());
  lockedLabel->Stretch();

  std::string error;
  // Click does the press and the release in one call, so the counter has already moved when it
  // returns.
  ASSERT_TRUE(EventSystem::Click(&target->gameObject(), &error)) << error;
  EXPECT_EQ(clicks, 1);

  struct Case {
    GameObject* object;
    std::string reason;
  };
  for (Case c : {Case{nullptr, "missing"}, Case{&hidden->gameObject(), "hidden"},
                 Case{&disabled->gameObject(), "not interactable"},
                 Case{&lockedLabel->gameObject(), "not interactable"},
                 Case{&offscreen->gameObject(), "outside the window"}}) {
    // Emptied each time, so that a reason left by the case before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(EventSystem::Click(c.object, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }

  // A dialog opened over the button covers it.
  auto* dialog = AddButton("Dialog", {0, 0, 1280, 720}, coverClicks);
  error.clear();
  EXPECT_FALSE(EventSystem::Click(&target->gameObject(), &error));
  // The message names the covering object by its path from the canvas, which tells a script what
  // to close first.
  EXPECT_NE(error.find("covered by Canvas/Dialog"), std::string::npos) << error;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(coverClicks, 0);  // a refused click presses nothing
  dialog->gameObject().SetActive(false);
  // The error pointer may be left out when only the result matters.
  EXPECT_TRUE(EventSystem::Click(&target->gameObject()));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ManyTargetsAtOnceAnswerAsEachAlone) {
  int clicks = 0;
  auto* free = AddButton("Free", {100, 100, 100, 100}, clicks);
  auto* underDialog = AddButton("UnderDialog", {300, 100, 100, 100}, clicks);
  // Spans x 250 to 550 and y 50 to 350, so it hides all of UnderDialog and leaves Free, which ends
  // at x 200, in the open.
  AddButton("Dialog", {250, 50, 300, 300}, clicks);
  auto* locked = AddButton("Locked", {700, 100, 100, 100}, clicks);
  locked->SetInteractable(false);
  auto* away = AddButton("Away", {2000, 100, 100, 100}, clicks);
  auto* underOverlay = AddButton("UnderOverlay", {100, 500, 100, 100}, clicks);
  auto* overlayObject = GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  overlay->sortingOrder = 10;
  // Lies on the higher canvas over x 50 to 350 and y 450 to 650, which takes in all of
  // UnderOverlay but not OnOverlay at x 900.
  auto* cover = AddImage("cover", {50, 450, 300, 200}, nullptr);
  cover->gameObject().SetParent(overlayObject, false);
  auto* onOverlay = AddButton("OnOverlay", {900, 500, 100, 100}, clicks);
  onOverlay->gameObject().SetParent(overlayObject, false);

  std::vector<GameObject*> targets = {&free->gameObject(),
                                      &underDialog->gameObject(),
                                      &locked->gameObject(),
                                      &away->gameObject(),
                                      nullptr,
                                      &underOverlay->gameObject(),
                                      &onOverlay->gameObject()};
  // Gives one answer per target in the order asked. The null target keeps its place and answers
  // false, so indexes still match.
  std::vector<bool> all = EventSystem::CanClickAll(targets);
  ASSERT_EQ(all.size(), targets.size());
  std::vector<bool> alone;
  for (GameObject* t : targets) alone.push_back(EventSystem::CanClick(t));
  EXPECT_EQ(all, alone);
  // Comparing the two ways alone would pass if both were wrong alike, so the answers are also
  // written out: only Free and OnOverlay can be clicked.
  EXPECT_EQ(all, (std::vector<bool>{true, false, false, false, false, false, true}));

  // In order these fall on Free, the cover, OnOverlay, nothing and Dialog, so hits on both
  // canvases and a miss go through one call.
  std::vector<glm::vec2> points = {Px(150, 150), Px(150, 550), Px(950, 550), Px(1200, 700), Px(350, 150)};
  std::vector<GameObject*> hits = EventSystem::RaycastAll(points);
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(hits[i], EventSystem::Raycast(points[i])) << i;
  EXPECT_EQ(hits[1], &cover->gameObject());
}

// A plain TEST with its own Engine, because UiFixture already brings an event system. Click must
// then return false and give the reason, even though the image has a canvas.
TEST(EventSystemWithout, ClickWithoutAnEventSystemFails) {
  Engine engine;
  std::string error;
  auto* b = GameObject::Create("Canvas");
  b->AddComponent<Canvas>();
  auto* rt = RectTransform::Create("b", b);
  rt->gameObject().AddComponent<Image>();
  EXPECT_FALSE(EventSystem::Click(&rt->gameObject(), &error));
  EXPECT_EQ(error, "no event system");
}

}  // namespace
