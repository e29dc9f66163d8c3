/*
 * Checks moving the focus between buttons by keys and pad, and turning confirm and back presses
 * into clicks. Input goes into the InputSystem, an engine step lets the FocusNavigator act on it,
 * and the tests then read the focused button and the click counters. Focus also has to follow
 * changes to the screen: buttons that are hidden, made inert, covered or ignored lose it, and a
 * full-screen dialog takes it over until it closes. The outline is tracked apart from the focus,
 * since mouse movement hides one without moving the other.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/engine/ui/UiFixture.h"

namespace cs::test {
namespace {

// A screen of five buttons: a row of three, one below the middle (the main one) and a back
// button in the lower-right corner; keys and pad presses arrive through the input system as a player's do.
class FocusNavigatorTest : public UiFixture {
 protected:
  void SetUp() override {
    // Has to come first: the buttons below are placed on what the base fixture sets up.
    UiFixture::SetUp();
    input = &engine.AddSystem<InputSystem>();
    focus = &engine.AddSystem<FocusNavigator>();
    left = AddButton("Left", {200, 400, 200, 80}, clicks[0]);
    middle = AddButton("Middle", {540, 400, 200, 80}, clicks[1]);
    right = AddButton("Right", {880, 400, 200, 80}, clicks[2]);
    play = AddButton("Play", {540, 200, 200, 80}, clicks[3]);
    back = AddButton("Back", {1140, 20, 120, 60}, clicks[4]);
    FocusHint::MarkMain(&play->gameObject());
    FocusHint::MarkBack(&back->gameObject());
    // Runs one frame with no key pressed, so a test's first input meets a screen that is already
    // in place.
    engine.Step();
  }
  // Press and release both arrive before the step, so the press must count although the key is up
  // again when the frame runs.
  void Press(Key k) {
    input->SetKey(k, true);
    input->SetKey(k, false);
    engine.Step();
  }
  GameObject* Focused() {
    // Tests hide or disable buttons and ask at once, without a step in between; refreshing first
    // makes the answer reflect those changes.
    focus->Refresh();
    return focus->focused();
  }

  InputSystem* input = nullptr;
  FocusNavigator* focus = nullptr;
  // Indexed in the order SetUp adds the buttons: 0 Left, 1 Middle, 2 Right, 3 Play, 4 Back.
  int clicks[5] = {};
  Button *left, *middle, *right, *play, *back;
};

TEST_F(FocusNavigatorTest, StartsOnTheMainButtonAndMovesInTheDirectionPressed) {
  EXPECT_EQ(Focused(), &play->gameObject());
  // Play and Middle share the centre x 640, while Left and Right lie 340 units to either side, so
  // Middle is the one straight above.
  Press(Key::Up);
  EXPECT_EQ(Focused(), &middle->gameObject()) << "straight up, not the nearer corner";
  Press(Key::Left);
  EXPECT_EQ(Focused(), &left->gameObject());
  Press(Key::Left);
  EXPECT_EQ(Focused(), &left->gameObject()) << "nothing further left: the focus stays";
  // Nothing lies straight below Left, so a slanting move is accepted: Play is 340 across and 200
  // down, Back 900 across and 390 down.
  Press(Key::Down);
  EXPECT_EQ(Focused(), &play->gameObject());
  Press(Key::Return);
  EXPECT_EQ(clicks[3], 1);
  Press(Key::Space);
  EXPECT_EQ(clicks[3], 2);
  Press(Key::Escape);
  EXPECT_EQ(clicks[4], 1) << "back presses the back button wherever the focus is";
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(FocusNavigatorTest, PadButtonsAndTheStickDoWhatTheKeysDo) {
  auto pad = [this](PadButton b) {
    input->SetPadButton(0, b, true);
    input->SetPadButton(0, b, false);
    engine.Step();
  };
  pad(PadButton::DPadUp);
  pad(PadButton::DPadRight);
  EXPECT_EQ(Focused(), &right->gameObject());
  // The stick presses once per push: holding it over does not run on.
  input->SetPadAxis(0, PadAxis::LeftX, -1.0f);
  // Two frames with the stick held over give one move, Right to Middle; a move per frame would
  // have ended on Left.
  engine.Step();
  engine.Step();
  EXPECT_EQ(Focused(), &middle->gameObject());
  // The stick centres and is pushed again with no frame between, so the return to zero must be
  // noticed as the values arrive, not by looking once a frame.
  input->SetPadAxis(0, PadAxis::LeftX, 0.0f);
  input->SetPadAxis(0, PadAxis::LeftX, -0.9f);
  engine.Step();
  EXPECT_EQ(Focused(), &left->gameObject());
  pad(PadButton::A);
  EXPECT_EQ(clicks[0], 1);
  pad(PadButton::B);
  EXPECT_EQ(clicks[4], 1);
}

TEST_F(FocusNavigatorTest, HiddenInertCoveredAndIgnoredButtonsAreNeverFocused) {
  Press(Key::Up);
  ASSERT_EQ(Focused(), &middle->gameObject());
  middle->SetInteractable(false);
  EXPECT_NE(Focused(), &middle->gameObject()) << "an inert button gives the focus up";
  left->gameObject().SetActive(false);
  // Covers x 860 to 1100 and y 380 to 500, which takes in the whole of Right.
  AddImage("Cover", {860, 380, 240, 120})->raycastTarget = true;  // over the right button
  FocusHint::MarkIgnored(&back->gameObject());
  // Left is hidden, Middle inert, Right covered and Back ignored, which leaves Play; whatever the
  // direction, the focus must stay there.
  for (Key k : {Key::Up, Key::Left, Key::Right, Key::Down, Key::Left, Key::Left}) {
    Press(k);
    GameObject* f = Focused();
    EXPECT_TRUE(f == &play->gameObject()) << (f ? f->Path() : "none");
  }
  // Back still carries the back mark from SetUp, so being ignored has to outweigh it.
  Press(Key::Escape);
  EXPECT_EQ(clicks[4], 0) << "an ignored back button is not pressed either";
}

TEST_F(FocusNavigatorTest, AScreenThatOpensTakesTheFocusToItsMainButtonAndHandlesItsKeys) {
  int yes = 0, no = 0;
  Image* dim = AddImage("Dialog", {0, 0, 1280, 720});
  // Taking hits across the whole screen is what covers the five buttons; Yes and No are children
  // of this image and so stay on top of it.
  dim->raycastTarget = true;
  GameObject* dialog = &dim->gameObject();
  Button* yesButton = AddButton("Yes", {400, 300, 200, 80}, yes, dialog);
  Button* noButton = AddButton("No", {700, 300, 200, 80}, no, dialog);
  FocusHint::MarkMain(&noButton->gameObject());
  // One button may carry both marks: No gets the focus on opening and is also what Escape presses.
  FocusHint::MarkBack(&noButton->gameObject());
  engine.Step();
  EXPECT_EQ(Focused(), &noButton->gameObject());
  Press(Key::Left);
  EXPECT_EQ(Focused(), &yesButton->gameObject()) << "the covered screen below is out of reach";
  Press(Key::Escape);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(clicks[4], 0) << "the covered back button stays unpressed";
  EXPECT_FALSE(input->GetActionDown(Action::Back)) << "the handled press is nobody else's";

  dialog->SetActive(false);
  EXPECT_EQ(Focused(), &play->gameObject()) << "back on the screen below, on its main button";
}

TEST_F(FocusNavigatorTest, ClosingADialogReturnsTheFocusToTheButtonThatOpenedIt) {
  int yes = 0, no = 0;
  Image* dim = AddImage("Dialog", {0, 0, 1280, 720});
  dim->raycastTarget = true;
  GameObject* dialog = &dim->gameObject();
  AddButton("Yes", {400, 300, 200, 80}, yes, dialog);
  Button* noButton = AddButton("No", {700, 300, 200, 80}, no, dialog);
  FocusHint::MarkMain(&noButton->gameObject());
  FocusHint::MarkBack(&noButton->gameObject());
  noButton->onClick.AddListener([dialog] { dialog->SetActive(false); });
  // Hidden before the first step, so the focus stays on Play until one of the openers is clicked.
  dialog->SetActive(false);
  for (Button* opener : {left, right}) opener->onClick.AddListener([dialog] { dialog->SetActive(true); });
  engine.Step();

  // A pointer's press opens it while the focus is elsewhere: the focus comes back to what was pressed.
  ASSERT_EQ(Focused(), &play->gameObject());
  // This click bypasses the navigator's keys and the focus is still on Play, so the button to
  // return to must be taken from what was clicked, not from what was focused.
  ASSERT_TRUE(EventSystem::Click(&right->gameObject()));
  engine.Step();
  EXPECT_EQ(Focused(), &noButton->gameObject());
  Press(Key::Escape);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(Focused(), &right->gameObject()) << "not the main button of the screen below";

  // And by keys.
  Press(Key::Left);
  Press(Key::Left);
  ASSERT_EQ(Focused(), &left->gameObject());
  Press(Key::Return);
  EXPECT_EQ(Focused(), &noButton->gameObject());
  Press(Key::Return);
  EXPECT_EQ(Focused(), &left->gameObject());
}

TEST_F(FocusNavigatorTest, TheMouseHidesTheOutlineUntilAKeyIsPressed) {
  EXPECT_EQ(focus->outlined(), &play->gameObject());
  events->PointerMove(Px(10, 700));
  EXPECT_EQ(focus->outlined(), &play->gameObject()) << "where the pointer rests as the window opens";
  // The first position merely gives a starting point; a change of 2 units from it counts as
  // movement and hides the outline.
  events->PointerMove(Px(12, 700));
  EXPECT_EQ(focus->outlined(), nullptr);
  // Play keeps the focus while its outline is hidden. The first Return is spent on showing it
  // again, and the second one clicks.
  Press(Key::Return);
  EXPECT_EQ(clicks[3], 0) << "the first key only shows where the focus is";
  EXPECT_EQ(focus->outlined(), &play->gameObject());
  Press(Key::Return);
  EXPECT_EQ(clicks[3], 1);
  EXPECT_TRUE(EventSystem::Click(&left->gameObject()));
  EXPECT_EQ(focus->outlined(), &play->gameObject()) << "automation clicks are not the mouse";
}

TEST_F(FocusNavigatorTest, WithNothingToFocusTheKeysAreLeftToTheGame) {
  for (Button* b : {left, middle, right, play, back}) b->gameObject().SetActive(false);
  // Escape stands for both Pause and Back. With no button to take the press, both actions must
  // still read as down after the step, unlike in the dialog test, where Back was used up.
  input->SetKey(Key::Escape, true);
  engine.Step();
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_TRUE(input->GetActionDown(Action::Pause));
  EXPECT_TRUE(input->GetActionDown(Action::Back));
}

}  // namespace
}  // namespace cs::test
