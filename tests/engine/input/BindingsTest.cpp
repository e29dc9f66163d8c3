#include <gtest/gtest.h>

#include "engine/input/Bindings.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"

using namespace cs;

namespace {

TEST(Bindings, AKeyOrButtonThatAnotherControlHoldsIsSwapped) {
  Bindings b = Bindings::Defaults();
  b.SetKey(Control::Brake, 0, Key::W);  // accelerate's first key
  EXPECT_EQ(b.key(Control::Brake, 0), Key::W);
  EXPECT_EQ(b.key(Control::Accelerate, 0), Key::S) << "accelerate takes brake's old key";

  b.SetKey(Control::Camera, 1, Key::Up);  // accelerate's second key, into camera's empty slot
  EXPECT_EQ(b.key(Control::Camera, 1), Key::Up);
  EXPECT_EQ(b.key(Control::Accelerate, 1), std::nullopt) << "the empty slot moves over";
  EXPECT_EQ(b.firstKey(Control::Camera), Key::C);

  b.SetKey(Control::Left, 0, Key::Left);  // its own second key: the two slots trade places
  EXPECT_EQ(b.key(Control::Left, 0), Key::Left);
  EXPECT_EQ(b.key(Control::Left, 1), Key::A);

  // The swap covers pad buttons too: Restart held Back and Pause held Start, so the two change
  // places.
  b.SetPad(Control::Restart, PadButton::Start);
  EXPECT_EQ(b.pad(Control::Restart), PadButton::Start);
  EXPECT_EQ(b.pad(Control::Pause), PadButton::Back);

  // Setting nullopt clears a slot without a swap. Pause has no second key, so nothing is left to
  // report as its first.
  b.SetKey(Control::Pause, 0, std::nullopt);
  EXPECT_EQ(b.firstKey(Control::Pause), std::nullopt);
  EXPECT_FALSE(b.Works(Control::Pause, Key::Escape));

  // Every key still works one control at most.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    int holders = 0;
    for (int c = 0; c < static_cast<int>(Control::Count); ++c)
      holders += b.Works(static_cast<Control>(c), static_cast<Key>(k));
    EXPECT_LE(holders, 1) << KeyName(static_cast<Key>(k));
  }
}

// Giving pause's Esc key to another control's key would have swapped Esc onto that control,
// where the menus take it first and it never drives; that cell is left empty instead.
TEST(Bindings, EscLeavingPauseGoesToNoOtherControl) {
  Bindings b = Bindings::Defaults();
  b.SetKey(Control::Pause, 0, Key::W);
  EXPECT_EQ(b.key(Control::Pause, 0), Key::W);
  EXPECT_EQ(b.key(Control::Accelerate, 0), std::nullopt);
  EXPECT_EQ(b.key(Control::Accelerate, 1), Key::Up);
  b.SetKey(Control::Pause, 0, Key::Escape);  // and it comes back to pause as any key would
  EXPECT_EQ(b.key(Control::Pause, 0), Key::Escape);
  EXPECT_TRUE(Bindings::KeptForMenus(Control::Accelerate, Key::Escape));
  EXPECT_FALSE(Bindings::KeptForMenus(Control::Pause, Key::Escape));
  EXPECT_TRUE(Bindings::KeptForMenus(Control::Pause, PadButton::B));
}

TEST(Bindings, NamesOfControlsKeysAndButtonsReadBack) {
  for (int c = 0; c < static_cast<int>(Control::Count); ++c)
    EXPECT_EQ(Bindings::ParseControl(Bindings::Name(static_cast<Control>(c))), static_cast<Control>(c));
  EXPECT_EQ(Bindings::ParseControl("jump"), std::nullopt);
  // Keys count from 1 and pad buttons from 0, both up to Count, so a value added before Count is
  // tested without a change here.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    EXPECT_EQ(ParseKey(KeyName(static_cast<Key>(k))), static_cast<Key>(k)) << KeyName(static_cast<Key>(k));
  for (int p = 0; p < static_cast<int>(PadButton::Count); ++p)
    EXPECT_EQ(ParsePadButton(PadButtonName(static_cast<PadButton>(p))), static_cast<PadButton>(p));
  EXPECT_EQ(UsKeyLabel(Key::Escape), "ESC");
  EXPECT_EQ(UsKeyLabel(Key::Keypad7), "KEYPAD 7");
  EXPECT_EQ(PadButtonLabel(PadButton::RightTrigger), "RT");
}

TEST(Bindings, TheInputSystemDrivesAndActsByTheBindings) {
  InputSystem input;
  Bindings b = Bindings::Defaults();
  input.SetKey(Key::W, true);
  b.SetKey(Control::Accelerate, 0, Key::I);
  // W is still down at this point: the axes must be worked out again from the held keys under the
  // new table, without waiting for another key event.
  input.SetBindings(b);
  EXPECT_EQ(input.axes().throttle, 0.0f) << "a held key that no longer accelerates lets go";
  input.SetKey(Key::W, false);
  input.SetKey(Key::I, true);
  EXPECT_EQ(input.axes().throttle, 1.0f);
  input.SetKey(Key::I, false);
  input.SetKey(Key::Up, true);
  EXPECT_EQ(input.axes().throttle, 1.0f) << "the second key still drives";
  input.SetKey(Key::Up, false);

  // Pause on P: Esc still leaves menus but pauses no more.
  b.SetKey(Control::Pause, 0, Key::P);
  input.SetBindings(b);
  input.SetKey(Key::Escape, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetActionDown(Action::Back));
  EXPECT_FALSE(input.GetActionDown(Action::Pause));
  input.SetKey(Key::Escape, false);
  input.SetKey(Key::P, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetActionDown(Action::Pause));
  EXPECT_TRUE(input.GetAction(Action::Pause));
  input.SetKey(Key::P, false);

  // A trigger as a button: past half way it presses once; as a pedal it works as far as pulled.
  b.SetPad(Control::Restart, PadButton::LeftTrigger);  // brake moves to Back
  input.SetBindings(b);
  // 0.4 is short of half way, so no press is recorded.
  input.SetPadAxis(1, PadAxis::LeftTrigger, 0.4f);
  input.BeginFrame();
  EXPECT_FALSE(input.GetActionDown(Action::Restart));
  EXPECT_EQ(input.axes().brake, 0.0f) << "the trigger no longer brakes";
  input.SetPadAxis(1, PadAxis::LeftTrigger, 0.9f);
  input.SetPadAxis(1, PadAxis::LeftTrigger, 0.45f);  // wobbles above the release point
  input.SetPadAxis(1, PadAxis::LeftTrigger, 0.9f);
  input.BeginFrame();
  EXPECT_TRUE(input.GetActionDown(Action::Restart));
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::LeftTrigger));
  // The trigger is still at 0.9, but a press is reported for one frame only.
  input.BeginFrame();
  EXPECT_FALSE(input.GetPadButtonDown(PadButton::LeftTrigger));
  input.SetPadButton(1, PadButton::Back, true);
  EXPECT_EQ(input.axes().brake, 1.0f);
  input.SetPadAxis(1, PadAxis::RightTrigger, 0.5f);
  // The range past the dead zone is stretched to reach 1. With a dead zone of 0.05, half a pull
  // gives 0.45 / 0.95, about 0.474.
  EXPECT_NEAR(input.axes().throttle, (0.5f - InputSystem::kTriggerDeadZone) / 0.95f, 1e-5);
}

TEST(Bindings, KeysAreNamedByTheFrontEndElseAsOnAUsKeyboard) {
  InputSystem input;
  EXPECT_EQ(input.KeyLabel(Key::Q), "Q");
  // An empty string means the front end has no name for the key, and the US label is used instead.
  input.SetKeyLabels([](Key k) { return k == Key::Q ? std::string("A") : std::string(); });
  EXPECT_EQ(input.KeyLabel(Key::Q), "A") << "an AZERTY keyboard prints A there";
  EXPECT_EQ(input.KeyLabel(Key::Up), "UP") << "what the front end cannot name";
}

}  // namespace
