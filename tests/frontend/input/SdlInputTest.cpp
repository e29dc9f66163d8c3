/*
 * Feeds SDL events to SdlInput::Handle and checks what reaches the game: clicks and scroll drags
 * through the EventSystem, driving axes, keys and actions through the InputSystem. Most events are
 * built by small helpers; the virtual controller case takes them from SDL's own queue instead.
 * Axes and held buttons can be read right after Handle, while the questions about a press in this
 * frame, such as GetActionDown, are asked after engine.Step(). Positions are given in canvas units
 * and turned into window pixels by Px, which flips y.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/DrivingButton.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ScrollRect.h"
#include "frontend/input/SdlInput.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

using namespace cs;

namespace {

// SDL_Event is a union, so the position has to go into the member that matches the type: motion
// for moves, button for presses and releases. Coordinates are cut to whole pixels. `which` tells a
// real mouse from the SDL_TOUCH_MOUSEID copies.
SDL_Event Mouse(Uint32 type, float x, float y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
  }
  return e;
}

// Window pixels to the normalised position SDL reports for touches.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, glm::vec2 px, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  // Divided by the fixture's window size: Px(750, 150) is (750, 570) and becomes about (0.586,
  // 0.792).
  e.tfinger.x = px.x / 1280.0f;
  e.tfinger.y = px.y / 720.0f;
  return e;
}

// A key by its place on the keyboard; `printed` is what the player's layout calls it.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode key, Uint8 repeat = 0, SDL_Keycode printed = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = printed;
  e.key.repeat = repeat;
  return e;
}

// `pad` is the controller's instance id, the same number its axis and removal events carry.
SDL_Event PadButtonEvent(Uint32 type, SDL_JoystickID pad, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

// Sticks range from -32768 to 32767, triggers from 0 to 32767.
SDL_Event PadAxisEvent(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// SDL gives `which` two meanings: a device index in an added event, an instance id in a removed
// one.
SDL_Event Device(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Puts an SdlInput in front of the UI fixture's event system and an InputSystem of its own, so one
// Handle call can reach both.
class SdlInputTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    input = &engine.AddSystem<InputSystem>();
    // Comes last because it is handed pointers to both systems, which must already exist.
    sdl = std::make_unique<SdlInput>(input, events);
  }
  void TearDown() override {
    // Goes while the systems it points to are still alive. A case may have reset it already; a
    // second reset does nothing.
    sdl.reset();
    UiFixture::TearDown();
  }

  InputSystem* input = nullptr;
  std::unique_ptr<SdlInput> sdl;
};

TEST_F(SdlInputTest, MouseClickReachesAButton) {
  int clicks = 0;
  AddButton("Play", {100, 100, 200, 80}, clicks);
  // The middle of the button, which spans x 100 to 300 and y 100 to 180; in window pixels this is
  // (200, 580).
  glm::vec2 at = Px(200, 140);
  sdl->Handle(Mouse(SDL_MOUSEMOTION, at.x, at.y));
  sdl->Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y));
  sdl->Handle(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y));
  EXPECT_EQ(clicks, 1);

  // Other buttons, a release off the button, and SDL's mouse copies of touches do not click.
  sdl->Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y, 0, SDL_BUTTON_RIGHT));
  sdl->Handle(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y, 0, SDL_BUTTON_RIGHT));
  // Pressed on the button but released at window (900, 600), well right of its edge at x 300, so
  // it is no click.
  sdl->Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y));
  sdl->Handle(Mouse(SDL_MOUSEMOTION, 900, 600));
  sdl->Handle(Mouse(SDL_MOUSEBUTTONUP, 900, 600));
  // SDL makes these mouse events from touches. The finger events arrive as well, so taking both
  // would count one tap twice.
  sdl->Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y, SDL_TOUCH_MOUSEID));
  sdl->Handle(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TouchTapsAndDragsAScrollView) {
  int clicks = 0;
  AddButton("Level1", {700, 100, 100, 100}, clicks);
  sdl->Handle(Finger(SDL_FINGERDOWN, 55, Px(750, 150)));
  sdl->Handle(Finger(SDL_FINGERUP, 55, Px(750, 150)));
  EXPECT_EQ(clicks, 1);

  auto* view = AddImage("View", {100, 100, 400, 200});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->vertical = false;
  // The content is 1200 wide in a view of 400, which leaves 800 units to scroll.
  auto* content = AddImage("Content", {100, 100, 1200, 200}, &view->gameObject());
  scroll->content = content->GetComponent<RectTransform>();
  float before = content->GetComponent<RectTransform>()->anchoredPosition.x;

  sdl->Handle(Finger(SDL_FINGERDOWN, 9000, Px(400, 200)));
  // Twenty moves of 10 take the finger from x 400 to 200. The content must follow by more than 100
  // of those 200 units.
  for (float x = 390; x >= 200; x -= 10) sdl->Handle(Finger(SDL_FINGERMOTION, 9000, Px(x, 200)));
  EXPECT_TRUE(scroll->dragging());
  sdl->Handle(Finger(SDL_FINGERUP, 9000, Px(200, 200)));
  EXPECT_FALSE(scroll->dragging());
  EXPECT_LT(content->GetComponent<RectTransform>()->anchoredPosition.x, before - 100.0f);

  // The mouse's touch copies are ignored.
  sdl->Handle(Finger(SDL_FINGERDOWN, 1, Px(750, 150), SDL_MOUSE_TOUCHID));
  sdl->Handle(Finger(SDL_FINGERUP, 1, Px(750, 150), SDL_MOUSE_TOUCHID));
  // The copies landed on Level1, so accepting them would have made this 2.
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, OnScreenButtonsHoldWhileAnyFingerPresses) {
  auto* gas = AddImage("Gas", {1100, 50, 120, 120})->gameObject().AddComponent<DrivingButton>();
  gas->input = DrivingInput::Accelerate;
  auto* left = AddImage("Left", {50, 50, 120, 120})->gameObject().AddComponent<DrivingButton>();
  left->input = DrivingInput::Left;

  // The middles of the two pedals: Gas spans x 1100 to 1220, Left 50 to 170, both y 50 to 170.
  sdl->Handle(Finger(SDL_FINGERDOWN, 11, Px(1160, 110)));
  sdl->Handle(Finger(SDL_FINGERDOWN, 12, Px(110, 110)));
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_EQ(input->axes().throttle, 1.0f);
  EXPECT_EQ(input->axes().steer, -1.0f);

  // A second finger on the same pedal; lifting the first keeps it down.
  sdl->Handle(Finger(SDL_FINGERDOWN, 13, Px(1150, 100)));
  sdl->Handle(Finger(SDL_FINGERUP, 11, Px(1160, 110)));
  EXPECT_TRUE(gas->IsPressed());
  sdl->Handle(Finger(SDL_FINGERUP, 13, Px(1150, 100)));
  EXPECT_FALSE(gas->IsPressed());
  EXPECT_EQ(input->axes().throttle, 0.0f);

  // Hiding a pressed button lets go of its input.
  left->gameObject().SetActive(false);
  // Finger 12 has not been lifted, so hiding the button is the only thing that can have released
  // it.
  EXPECT_FALSE(left->IsPressed());
  EXPECT_EQ(input->axes().steer, 0.0f);
}

TEST_F(SdlInputTest, AThumbRollsFromOneArrowToTheOtherWhileTheOtherHoldsTheGas) {
  auto* gas = AddImage("Gas", {1100, 50, 120, 120})->gameObject().AddComponent<DrivingButton>();
  gas->input = DrivingInput::Accelerate;
  auto* left = AddImage("Left", {50, 50, 120, 120})->gameObject().AddComponent<DrivingButton>();
  left->input = DrivingInput::Left;
  // Spans x 180 to 300, which leaves a gap of 10 units after the left arrow's edge at 170.
  auto* right = AddImage("Right", {180, 50, 120, 120})->gameObject().AddComponent<DrivingButton>();
  right->input = DrivingInput::Right;
  // A key is used before the first touch, so the check below sees a change of device and not
  // merely a starting value.
  input->SetKey(Key::A, true);
  input->SetKey(Key::A, false);

  sdl->Handle(Finger(SDL_FINGERDOWN, 7, Px(1160, 110)));
  EXPECT_EQ(input->lastDevice(), InputSystem::Device::Touch) << "a finger makes the screen the device";
  sdl->Handle(Finger(SDL_FINGERDOWN, 8, Px(110, 110)));
  EXPECT_EQ(input->axes().steer, -1.0f);
  // Stops at 120, 140 and 160 on the left arrow, then at 180 to 240 on the right one. The finger
  // stays down throughout, so the steering has to change hands without a new press.
  for (float x = 120; x <= 240; x += 20) sdl->Handle(Finger(SDL_FINGERMOTION, 8, Px(x, 110)));
  EXPECT_FALSE(left->IsPressed());
  EXPECT_EQ(input->axes().steer, 1.0f) << "slid onto the right arrow";
  // Canvas y 400 is far above the arrows, whose top edge is at 170.
  sdl->Handle(Finger(SDL_FINGERMOTION, 8, Px(240, 400)));
  EXPECT_EQ(input->axes().steer, 0.0f) << "slid off every arrow";
  sdl->Handle(Finger(SDL_FINGERMOTION, 8, Px(110, 110)));
  EXPECT_EQ(input->axes().steer, -1.0f) << "and back onto one";
  sdl->Handle(Finger(SDL_FINGERUP, 8, Px(110, 110)));
  EXPECT_EQ(input->axes().steer, 0.0f);
  EXPECT_EQ(input->axes().throttle, 1.0f) << "the other thumb held the gas throughout";
  sdl->Handle(Finger(SDL_FINGERUP, 7, Px(1160, 110)));
  EXPECT_EQ(input->axes().throttle, 0.0f);

  // A mouse that only passes over a pedal presses nothing; pressed and dragged off, it lets go.
  sdl->Handle(Mouse(SDL_MOUSEMOTION, 1160, Px(0, 110).y));
  EXPECT_FALSE(gas->IsPressed());
  sdl->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1160, Px(0, 110).y));
  EXPECT_TRUE(gas->IsPressed());
  // Window x 900 is left of the pedal's edge at 1100. The drag itself releases the pedal, before
  // the mouse button comes up.
  sdl->Handle(Mouse(SDL_MOUSEMOTION, 900, Px(0, 110).y));
  EXPECT_FALSE(gas->IsPressed());
  sdl->Handle(Mouse(SDL_MOUSEBUTTONUP, 900, Px(0, 110).y));
  EXPECT_EQ(input->axes().throttle, 0.0f);
}

TEST_F(SdlInputTest, KeysDriveAndRaiseActions) {
  // W's place, which an AZERTY layout prints Z on: it drives all the same.
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 0, SDLK_z));
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
  // A press counts as "down" for a frame, so the engine has to step before GetActionDown can
  // report it.
  engine.Step();
  EXPECT_EQ(input->axes().throttle, 1.0f);
  EXPECT_EQ(input->axes().steer, -1.0f);
  EXPECT_TRUE(input->axes().handbrake);
  EXPECT_TRUE(Input::GetActionDown(Action::Confirm));

  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, 1));  // a held key's repeats are not presses
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  // F11 was never released, so a repeat taken for a press is what would make GetKeyDown true again
  // in this frame.
  sdl->Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, 1));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::F11));

  // No key-up was sent for W, so losing the focus must itself let the key go, or the throttle
  // would stay on.
  sdl->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  engine.Step();
  EXPECT_TRUE(Input::FocusLost());
  EXPECT_EQ(input->axes().throttle, 0.0f);
  sdl->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(input->hasFocus());
}

TEST_F(SdlInputTest, KeysAreNamedAsTheLayoutPrintsThemWhileItLives) {
  // SDL knows a keyboard layout once its video is up; the dummy driver gives the US one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Subsystem starts are counted by SDL, so this one is paired with the SDL_QuitSubSystem at the
  // end.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(input->KeyLabel(Key::Escape), "ESCAPE") << "SDL's name, not the US caption ESC";
  EXPECT_EQ(input->KeyLabel(Key::LeftShift), "LEFT SHIFT");
  // The InputSystem outlives SdlInput here, so it has to fall back to its own captions and not ask
  // an object that is gone.
  sdl.reset();
  EXPECT_EQ(input->KeyLabel(Key::Escape), "ESC");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputTest, ControllerSticksTriggersAndButtons) {
  // No added event came first: the axis and button events alone are enough to drive.
  const SDL_JoystickID pad = 4;
  sdl->Handle(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  // Divided by 32767 this would fall slightly below -1, yet the steering must come out as exactly
  // -1.
  sdl->Handle(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  EXPECT_EQ(input->axes().throttle, 1.0f);
  EXPECT_EQ(input->axes().steer, -1.0f);
  // About 9 percent of the stick's travel, which has to read as exactly zero.
  sdl->Handle(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // resting stick drift
  EXPECT_EQ(input->axes().steer, 0.0f);
  // Half of the trigger's travel, so the brake should land near 0.5.
  sdl->Handle(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
  EXPECT_GT(input->axes().brake, 0.4f);
  EXPECT_LT(input->axes().brake, 0.6f);

  sdl->Handle(PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_START));
  sdl->Handle(PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_Y));
  engine.Step();
  EXPECT_TRUE(Input::GetActionDown(Action::Pause));
  EXPECT_TRUE(Input::GetActionDown(Action::CameraCycle));
  // Only Start is released. Y and both triggers stay held for the unplugging below.
  sdl->Handle(PadButtonEvent(SDL_CONTROLLERBUTTONUP, pad, SDL_CONTROLLER_BUTTON_START));
  EXPECT_FALSE(Input::GetAction(Action::Pause));

  // Unplugged mid-turn: nothing it held stays held.
  sdl->Handle(Device(SDL_CONTROLLERDEVICEREMOVED, pad));
  // The right trigger was fully down and the left one halfway, and neither sent a release; the
  // removal alone must clear them.
  EXPECT_EQ(input->axes().throttle, 0.0f);
  EXPECT_EQ(input->axes().brake, 0.0f);
  EXPECT_FALSE(Input::GetAction(Action::CameraCycle));
}

TEST_F(SdlInputTest, AControllerThatCannotBeOpenedIsReportedAndSkipped) {
  LogCapture log;
  sdl->Handle(Device(SDL_CONTROLLERDEVICEADDED, 57));  // no such device index
  EXPECT_TRUE(log.Contains("cannot be opened"));
  // This id never connected. Nothing is checked afterwards: the event only has to be handled
  // without harm.
  sdl->Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 57));
}

// A controller made by SDL itself, plugged in, driven through SDL's own events and pulled out
// while the throttle and the handbrake are held.
TEST_F(SdlInputTest, AVirtualControllerIsPluggedInDrivesAndLetsGoWhenPulledOut) {
  LogCapture log;
  // Collects what SDL has pending and hands every queued event to SdlInput, until the queue is
  // empty.
  auto pump = [this] {
    SDL_PumpEvents();
    for (SDL_Event e; SDL_PollEvent(&e);) sdl->Handle(e);
  };
  pump();  // whatever was there before
  // Returns a device index, or a negative number on failure; it is not the instance id that later
  // events carry.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test's own handle, needed to set the virtual axes and buttons.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  pump();
  EXPECT_TRUE(log.Contains("controller connected")) << "the plug-in reaches the game";

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
  // The two calls above only store the new state; this update turns it into the events that pump()
  // then finds.
  SDL_JoystickUpdate();
  pump();
  EXPECT_EQ(input->axes().throttle, 1.0f);
  EXPECT_TRUE(input->axes().handbrake);

  SDL_JoystickClose(stick);
  // Detaching takes the device index from the attach call, not the handle that was just closed.
  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_TRUE(log.Contains("controller disconnected: ")) << "the pull-out is logged with the name";
  EXPECT_EQ(input->axes().throttle, 0.0f);
  EXPECT_FALSE(input->axes().handbrake);
}

// Pads SDL does not know were unusable: a gamecontrollerdb.txt of the player's is now read.
TEST_F(SdlInputTest, ControllerMappingsAreReadFromAFileWhenItIsThere) {
  test::TempDir dir("curbside-pad-mappings");
  const char* guid = "03000000c0de0000feed000000000000";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // AddMappings reads the file. SDL skips mappings meant for another platform, so the count of 1
  // below depends on running on Linux.
  std::ofstream(dir.path() / "gamecontrollerdb.txt")
      << "# a pad of the player's own\n"
      << guid << ",Home-made Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
  LogCapture log;
  EXPECT_EQ(sdl->AddMappings(dir.path() / "gamecontrollerdb.txt"), 1);
  // Asks SDL itself for the GUID written above, which shows that the mapping was registered and
  // not just counted.
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Home-made Pad"), std::string::npos);
  // SDL allocated the string for the caller, so it must be given back with SDL_free.
  SDL_free(mapping);
  EXPECT_TRUE(log.Contains("1 controller mappings from"));

  // A file that is not there counts as no mappings, since having one is optional.
  EXPECT_EQ(sdl->AddMappings(dir.path() / "absent.txt"), 0);
  EXPECT_EQ(sdl->AddMappings(dir.path()), 0);  // a folder
  EXPECT_TRUE(log.Contains("cannot be read: is not a regular file"));
}

}  // namespace
