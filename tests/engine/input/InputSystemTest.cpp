/*
 * Checks how InputSystem merges keys, controllers, on-screen controls, scripts and tilt into one
 * set of driving axes, and how it turns key and button presses into actions. Set calls change what
 * is held and the axes follow at once, while press, release and lost-focus edges wait until a
 * frame begins, which the tests here bring about with engine.Step. The static Input calls read the
 * system that the fixture adds to its Engine. Held state is kept per source, so letting go of one
 * source leaves the others in force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace cs;

namespace {

// Gives each test a fresh engine with one InputSystem. The order of the members matters: input
// refers to a system added to engine, so engine has to be built first, and axes is a reference
// into input, so a test sees later changes without asking again.
class InputSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  InputSystem& input = engine.AddSystem<InputSystem>();
  const DrivingAxes& axes = input.axes();
};

TEST_F(InputSystemTest, EverySourceReachesTheSameAxes) {
  struct Case {
    const char* name;
    std::function<void(InputSystem&)> hold;
    DrivingAxes want;
  };
  // Raw positions are stretched from the edge of the dead zone to full: the stick at -0.6 with a
  // zone of 0.2 gives (0.6 - 0.2) / 0.8 = 0.5 to the left, so the steering does not jump at the
  // edge.
  std::vector<Case> cases = {
      {"W", [](InputSystem& in) { in.SetKey(Key::W, true); }, {1, 0, 0, false}},
      {"up arrow", [](InputSystem& in) { in.SetKey(Key::Up, true); }, {1, 0, 0, false}},
      {"S", [](InputSystem& in) { in.SetKey(Key::S, true); }, {0, 1, 0, false}},
      {"A", [](InputSystem& in) { in.SetKey(Key::A, true); }, {0, 0, -1, false}},
      {"right arrow", [](InputSystem& in) { in.SetKey(Key::Right, true); }, {0, 0, 1, false}},
      {"space", [](InputSystem& in) { in.SetKey(Key::Space, true); }, {0, 0, 0, true}},
      {"on-screen brake",
       [](InputSystem& in) { in.SetOnScreen(DrivingInput::Brake, true); },
       {0, 1, 0, false}},
      {"automation left", [](InputSystem& in) { in.Press(DrivingInput::Left); }, {0, 0, -1, false}},
      {"automation handbrake", [](InputSystem& in) { in.Press(DrivingInput::Handbrake); }, {0, 0, 0, true}},
      {"right trigger",
       [](InputSystem& in) { in.SetPadAxis(3, PadAxis::RightTrigger, 1.0f); },
       {1, 0, 0, false}},
      {"left trigger",
       [](InputSystem& in) { in.SetPadAxis(3, PadAxis::LeftTrigger, 1.0f); },
       {0, 1, 0, false}},
      {"stick right", [](InputSystem& in) { in.SetPadAxis(3, PadAxis::LeftX, 1.0f); }, {0, 0, 1, false}},
      {"stick inside its dead zone",
       [](InputSystem& in) { in.SetPadAxis(3, PadAxis::LeftX, -0.15f); },
       {0, 0, 0, false}},
      {"stick part way, stretched past the dead zone",
       [](InputSystem& in) { in.SetPadAxis(3, PadAxis::LeftX, -0.6f); },
       {0, 0, -0.5f, false}},
      {"d-pad left",
       [](InputSystem& in) { in.SetPadButton(3, PadButton::DPadLeft, true); },
       {0, 0, -1, false}},
      {"X button", [](InputSystem& in) { in.SetPadButton(3, PadButton::X, true); }, {0, 0, 0, true}},
      {"left key and right stick cancel out",
       [](InputSystem& in) {
         // Left and right are opposite pulls that add up to nothing, unlike two sources for the
         // same direction, where the stronger one counts.
         in.SetKey(Key::Left, true);
         in.SetPadAxis(3, PadAxis::LeftX, 1.0f);
       },
       {0, 0, 0, false}},
      {"half trigger and the key: the stronger wins",
       [](InputSystem& in) {
         in.SetPadAxis(3, PadAxis::RightTrigger, 0.5f);
         in.SetKey(Key::W, true);
       },
       {1, 0, 0, false}},
      {"two controllers: the stronger wins",
       [](InputSystem& in) {
         // The pads are kept apart by id. Their triggers give about 0.26 and 0.79; adding them
         // would reach full throttle, so the expected 0.79 shows that the larger is taken.
         in.SetPadAxis(1, PadAxis::RightTrigger, 0.3f);
         in.SetPadAxis(2, PadAxis::RightTrigger, 0.8f);
       },
       {(0.8f - 0.05f) / 0.95f, 0, 0, false}},
  };
  for (const Case& c : cases) {
    // A new system for each case, since hold never lets go and the next case would inherit what is
    // held.
    InputSystem fresh;
    c.hold(fresh);
    const DrivingAxes& got = fresh.axes();
    EXPECT_NEAR(got.throttle, c.want.throttle, 1e-5) << c.name;
    EXPECT_NEAR(got.brake, c.want.brake, 1e-5) << c.name;
    EXPECT_NEAR(got.steer, c.want.steer, 1e-5) << c.name;
    EXPECT_EQ(got.handbrake, c.want.handbrake) << c.name;
  }
}

TEST_F(InputSystemTest, ReleasingOneSourceKeepsWhatAnotherHolds) {
  input.SetKey(Key::W, true);
  input.Press(DrivingInput::Accelerate);
  input.SetKey(Key::W, false);
  EXPECT_EQ(axes.throttle, 1.0f);
  input.Release(DrivingInput::Accelerate);
  EXPECT_EQ(axes.throttle, 0.0f);

  // Two on-screen buttons for one input: held until both let go; extra releases do not go negative.
  input.SetOnScreen(DrivingInput::Right, true);
  input.SetOnScreen(DrivingInput::Right, true);
  input.SetOnScreen(DrivingInput::Right, false);
  EXPECT_EQ(axes.steer, 1.0f);
  input.SetOnScreen(DrivingInput::Right, false);
  input.SetOnScreen(DrivingInput::Right, false);
  EXPECT_EQ(axes.steer, 0.0f);
  // Had the extra release taken the count to -1, this press would only bring it back to 0 and the
  // car would not steer.
  input.SetOnScreen(DrivingInput::Right, true);
  EXPECT_EQ(axes.steer, 1.0f);
}

TEST_F(InputSystemTest, UnpluggedControllerLetsGo) {
  input.SetPadAxis(7, PadAxis::RightTrigger, 1.0f);
  input.SetPadButton(7, PadButton::Y, true);
  // No release event is sent for the trigger or the button, so removing the pad has to drop both.
  input.RemovePad(7);
  EXPECT_EQ(axes.throttle, 0.0f);
  EXPECT_FALSE(input.GetAction(Action::CameraCycle));
}

TEST_F(InputSystemTest, KeyEdgesBelongToTheNextFrame) {
  input.SetKey(Key::Escape, true);
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "not before the frame begins";
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  input.SetKey(Key::Escape, true);  // held already: no second press
  input.SetKey(Key::Escape, false);
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));

  // A tap between two frames still counts as a press.
  input.SetKey(Key::F12, true);
  input.SetKey(Key::F12, false);
  engine.Step();
  // The down edge is stored apart from the held state, so it outlives the release that came before
  // the frame.
  EXPECT_TRUE(Input::GetKeyDown(Key::F12));
  EXPECT_FALSE(Input::GetKey(Key::F12));
}

TEST_F(InputSystemTest, TheStickDeadZoneIsASettingWithinItsRange) {
  struct Case {
    float zone;   // asked for
    float kept;   // what the input system keeps
    float stick;  // raw stick position
    float steer;  // what the car gets
  };
  // The zone is clamped to 0.05 to 0.5. Asking for 0.9 keeps 0.5, so a stick at 0.45 does nothing;
  // with 0.5 kept, 0.75 is half way from the edge to full and steers 0.5.
  for (Case c :
       {Case{0.2f, 0.2f, 0.15f, 0.0f}, Case{0.05f, 0.05f, 0.15f, (0.15f - 0.05f) / 0.95f},
        Case{0.5f, 0.5f, 0.75f, 0.5f}, Case{0.9f, 0.5f, 0.45f, 0.0f}, Case{0.0f, 0.05f, 0.04f, 0.0f}}) {
    input.SetStickDeadZone(c.zone);
    EXPECT_FLOAT_EQ(input.stickDeadZone(), c.kept) << c.zone;
    input.SetPadAxis(1, PadAxis::LeftX, c.stick);
    EXPECT_NEAR(axes.steer, c.steer, 1e-5) << "zone " << c.zone << ", stick " << c.stick;
  }
}

TEST_F(InputSystemTest, KeyboardAndControllerRaiseTheSameActions) {
  struct Case {
    const char* name;
    std::function<void(InputSystem&, bool)> set;
    std::vector<Action> raises;
  };
  std::vector<Case> cases = {
      {"Escape", [](InputSystem& in, bool d) { in.SetKey(Key::Escape, d); }, {Action::Back, Action::Pause}},
      {"Return", [](InputSystem& in, bool d) { in.SetKey(Key::Return, d); }, {Action::Confirm}},
      {"C", [](InputSystem& in, bool d) { in.SetKey(Key::C, d); }, {Action::CameraCycle}},
      {"R", [](InputSystem& in, bool d) { in.SetKey(Key::R, d); }, {Action::Restart}},
      {"Start",
       [](InputSystem& in, bool d) { in.SetPadButton(0, PadButton::Start, d); },
       {Action::Back, Action::Pause}},
      {"A", [](InputSystem& in, bool d) { in.SetPadButton(0, PadButton::A, d); }, {Action::Confirm}},
      {"B", [](InputSystem& in, bool d) { in.SetPadButton(0, PadButton::B, d); }, {Action::Back}},
      {"Y", [](InputSystem& in, bool d) { in.SetPadButton(0, PadButton::Y, d); }, {Action::CameraCycle}},
      {"W drives, it is no action", [](InputSystem& in, bool d) { in.SetKey(Key::W, d); }, {}},
  };
  for (const Case& c : cases) {
    c.set(input, true);
    engine.Step();
    for (Action a : {Action::Back, Action::Confirm, Action::Pause, Action::CameraCycle, Action::Restart}) {
      bool want = std::find(c.raises.begin(), c.raises.end(), a) != c.raises.end();
      EXPECT_EQ(Input::GetActionDown(a), want) << c.name << ", action " << static_cast<int>(a);
      EXPECT_EQ(Input::GetAction(a), want) << c.name << ", action " << static_cast<int>(a);
    }
    c.set(input, false);
    engine.Step();
    for (Action a : c.raises) EXPECT_FALSE(Input::GetAction(a)) << c.name;
  }
}

TEST_F(InputSystemTest, LosingFocusLetsGoOfKeysAndIsReportedForOneFrame) {
  input.SetKey(Key::W, true);
  engine.Step();
  // No key-up event follows for W, so losing the focus has to let go of it. The axes drop at once;
  // the report and W's release edge come with the next frame.
  input.SetFocus(false);
  EXPECT_EQ(axes.throttle, 0.0f);
  EXPECT_FALSE(Input::FocusLost());
  engine.Step();
  EXPECT_TRUE(Input::FocusLost());
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(input.hasFocus());
  input.SetFocus(false);
  engine.Step();
  EXPECT_FALSE(Input::FocusLost());
  input.SetFocus(true);
  EXPECT_TRUE(input.hasFocus());
}

TEST(InputNames, AutomationNamesParse) {
  EXPECT_EQ(InputSystem::ParseDrivingInput("accelerate"), DrivingInput::Accelerate);
  EXPECT_EQ(InputSystem::ParseDrivingInput("handbrake"), DrivingInput::Handbrake);
  EXPECT_EQ(InputSystem::ParseDrivingInput("Left"), std::nullopt);
  EXPECT_EQ(InputSystem::ParseDrivingInput(""), std::nullopt);
}

TEST(InputWithoutSystem, NothingIsHeld) {
  // This engine has no InputSystem added, so the static calls have nothing to ask and answer as if
  // nothing were held.
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetActionDown(Action::Back));
  EXPECT_EQ(Input::Axes().throttle, 0.0f);
}

TEST_F(InputSystemTest, TheScreenAndAFingerAreTheLastDeviceUntilAKeyOrAPadPresses) {
  EXPECT_EQ(input.lastDevice(), InputSystem::Device::Keyboard);
  input.SetOnScreen(DrivingInput::Accelerate, true);
  EXPECT_EQ(input.lastDevice(), InputSystem::Device::Touch);
  EXPECT_TRUE(Input::LastInputWasTouch());
  input.SetKey(Key::W, true);
  EXPECT_EQ(input.lastDevice(), InputSystem::Device::Keyboard);
  input.SetOnScreen(DrivingInput::Accelerate, false);  // letting go is no new use
  EXPECT_EQ(input.lastDevice(), InputSystem::Device::Keyboard);
  input.NoteTouch();
  EXPECT_EQ(input.lastDevice(), InputSystem::Device::Touch);
  input.SetPadButton(2, PadButton::A, true);
  EXPECT_FALSE(Input::LastInputWasTouch());
}

TEST_F(InputSystemTest, TiltSteersOnlyWhereASensorExistsAndTheChoiceIsTilt) {
  struct Case {
    bool sensor, chosen;
    float roll, steer;
  };
  // Roll is stretched from the dead zone to full lock: half way between the two, (0.5 * (dz +
  // lock) - dz) / (lock - dz) is 0.5. Past full lock the steering stays at its limit, as the case
  // at -lock - 10 shows.
  const float dz = InputSystem::kTiltDeadZoneDegrees, lock = InputSystem::kTiltFullLockDegrees;
  for (const Case& c :
       {Case{true, true, 0.5f * (dz + lock), 0.5f}, Case{true, true, -lock - 10.0f, -1.0f},
        Case{true, true, dz * 0.9f, 0.0f}, Case{true, false, lock, 0.0f}, Case{false, true, lock, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.sensor << c.chosen << " roll " << c.roll);
    input.SetTiltSensor(c.sensor);
    input.SetTiltSteering(c.chosen);
    input.SetTilt(c.roll);
    EXPECT_NEAR(axes.steer, c.steer, 1e-5f);
    EXPECT_EQ(input.tiltSteers(), c.sensor && c.chosen);
  }
  // With tilt steering, a held arrow still steers as far as it goes: the strongest source wins.
  input.SetTiltSensor(true);
  input.SetTiltSteering(true);
  input.SetTilt(0.5f * (dz + lock));
  input.SetKey(Key::Right, true);
  EXPECT_FLOAT_EQ(axes.steer, 1.0f);
  input.SetKey(Key::Right, false);
  // Ordered comparisons with NaN are false, so a range check can let it through to the steering
  // unless it is caught on its own.
  input.SetTilt(std::nanf(""));
  EXPECT_FLOAT_EQ(axes.steer, 0.0f) << "a broken reading steers nowhere";
  input.SetTilt(lock);
  // The last roll is still full lock; without a sensor it must no longer count, or the car would
  // go on turning.
  input.SetTiltSensor(false);  // the sensor went away mid-turn
  EXPECT_FLOAT_EQ(axes.steer, 0.0f);
}

TEST(InputTilt, TheScreensRollFollowsThePictureHoweverTheDeviceIsTurned) {
  const float g = 9.81f;
  // The device's own turn, clockwise as the player sees it, and the reading that gives.
  auto held = [g](float clockwiseDegrees) {
    float a = glm::radians(clockwiseDegrees);
    return glm::vec3(-g * std::sin(a), g * std::cos(a), 0.0f);
  };
  struct Case {
    const char* name;
    glm::vec3 push;
    int screen;
    float roll;
  };
  // The roll is the device's turn plus the picture's rotation, wrapped to within half a turn: -70
  // + 90 = 20, 78 + 270 = 348 or -12, and 190 + 180 = 370 or 10.
  for (const Case& c : {
           Case{"upright", held(0), 0, 0},
           Case{"upright, top to the right", held(20), 0, 20},
           Case{"upright, top to the left", held(-15), 0, -15},
           Case{"on its side, picture turned with it, top to the right", held(-90 + 20), 90, 20},
           Case{"on its other side, top to the left", held(90 - 12), 270, -12},
           Case{"upside down, top to the right", held(180 + 10), 180, 10},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(InputSystem::ScreenRoll(c.push, c.screen), c.roll, 0.01f);
  }
  // Lying on a table the screen has no roll, whichever way its last bit of tilt points.
  EXPECT_EQ(InputSystem::ScreenRoll({1.0f, -1.0f, g}, 0), 0.0f);
  // No push at all, as in free fall, has no direction to take an angle from.
  EXPECT_EQ(InputSystem::ScreenRoll({0.0f, 0.0f, 0.0f}, 0), 0.0f);
}

}  // namespace

namespace {

// Toggled pedals: a press of a pedal's key or trigger holds it down until the next press or a press
// of the other pedal; steering, scripts and the on-screen pedals are not latched.
TEST_F(InputSystemTest, ToggledPedalsLatchOnAPressAndLetGoOnTheNextOrTheOtherPedal) {
  input.SetPedalToggle(true);
  // No frame passes between the two events, so the latch has to be made as the key event arrives,
  // not when a frame begins.
  auto tap = [&](Key key) {
    input.SetKey(key, true);
    input.SetKey(key, false);
  };
  tap(Key::W);
  EXPECT_EQ(axes.throttle, 1.0f) << "held down after the key is up";
  input.SetPadAxis(3, PadAxis::LeftX, 0.0f);  // an unrelated event keeps the latch
  EXPECT_EQ(axes.throttle, 1.0f);
  tap(Key::W);
  EXPECT_EQ(axes.throttle, 0.0f) << "a second press lets go";
  tap(Key::W);
  // A pulled trigger counts as a press of the brake pedal. It latches the brake and clears the
  // throttle's latch, and letting the trigger go just below leaves the brake on.
  input.SetPadAxis(3, PadAxis::LeftTrigger, 1.0f);  // the brake's trigger, pulled
  EXPECT_EQ(axes.brake, 1.0f);
  EXPECT_EQ(axes.throttle, 0.0f) << "the brake lets the throttle up";
  input.SetPadAxis(3, PadAxis::LeftTrigger, 0.0f);
  EXPECT_EQ(axes.brake, 1.0f);
  input.SetKey(Key::D, true);
  input.SetKey(Key::D, false);
  EXPECT_EQ(axes.steer, 0.0f) << "steering is never latched";
  input.Press(DrivingInput::Accelerate);
  EXPECT_EQ(axes.throttle, 1.0f);
  input.Release(DrivingInput::Accelerate);
  EXPECT_EQ(axes.throttle, 0.0f) << "a script's pedal is held only while it holds it";
  // By now no key, trigger or script holds the brake, so only a latch could keep it on; unloading
  // the scene clears it.
  input.OnSceneUnloaded();
  EXPECT_EQ(axes.brake, 0.0f) << "a new scene starts with the pedals up";
  input.SetPedalToggle(false);
  tap(Key::W);
  EXPECT_EQ(axes.throttle, 0.0f) << "held pedals again";
}

}  // namespace
