/*
 * Turns SDL's events into calls on the InputSystem and the EventSystem. Handle sorts them by type:
 * keys, mouse, sensor and focus are dealt with on the spot, touches go to HandleTouch and what is
 * left to HandleController. SDL's codes pass through small lookups first; a pad code without a
 * counterpart is dropped, a key without one becomes Key::Unknown. Pointer positions are brought to
 * drawable pixels on the way. The constructor starts the controller and sensor subsystems, and the
 * destructor closes the devices before it gives back the subsystems that did start.
 */
#include "frontend/input/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/DurableFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace cs {

namespace {

// Keys outside the runs that ToKey works out by arithmetic. Two places may share one Key: Return
// is also the keypad's Enter, Escape also a phone's back button. LayoutLabel takes its label from
// the lower scancode of such a pair, so Return is named after the main key.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_AC_BACK, Key::Escape},  // a phone's back button
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_GRAVE, Key::Grave},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
};

// Relies on Key listing its letters, digits 1 to 9, F1 to F12 and keypad 1 to 9 in the same
// unbroken order as SDL does: scancode C lies 2 past A, so it gives the Key 2 past Key::A.
// Reordering Key would silently mix up the keys.
Key Shifted(Key first, int by) {
  return static_cast<Key>(static_cast<int>(first) + by);
}

// By the key's place on the keyboard, not the letter printed on it, so WASD drives from the same
// four keys on an AZERTY or a Dvorak layout.
Key ToKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Shifted(Key::A, code - SDL_SCANCODE_A);
  // SDL puts 0 after 9, not before 1, here and on the keypad, so both zeros are looked up in kKeys
  // instead.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Shifted(Key::Digit1, code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Shifted(Key::F1, code - SDL_SCANCODE_F1);
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return Shifted(Key::Keypad1, code - SDL_SCANCODE_KP_1);
  for (auto [scancode, key] : kKeys)
    if (scancode == code) return key;
  // Handle passes this on like any other key, so the InputSystem is told of presses of
  // Key::Unknown too.
  return Key::Unknown;
}

// What the player's layout prints on the key at that place; empty when SDL cannot say.
std::string LayoutLabel(Key key) {
  // Runs ToKey backwards by trying each scancode from 0 up, so there is no second table to keep in
  // step with the first. The lowest scancode that gives the key decides the label.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    auto scancode = static_cast<SDL_Scancode>(code);
    if (ToKey(scancode) != key) continue;
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
    // Copied at once, because SDL may reuse the name's buffer at the next call.
    std::string label = name ? name : "";
    // The game's captions are capitals; only ASCII is changed, so other scripts stay whole.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
  }
  return {};
}

// Buttons the game has no name for, such as the stick presses, come back empty, and
// HandleController then drops the event.
std::optional<PadButton> ToPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// Both sticks and both triggers; the value itself is scaled in HandleController.
std::optional<PadAxis> ToPadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// SDL reports the mouse in window points; on a high-density display the drawable, which the UI
// draws in, has more pixels than that.
glm::vec2 InPixels(Uint32 windowId, int x, int y) {
  glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // The window may be gone by the time its event is handled; the position then stays in points.
  if (!window) return at;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // A size of 0 would divide by zero below or press every position onto 0.
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return at;
  // With a window of 800x600 points and a drawable of 1600x1200 pixels, a click at (100, 50)
  // becomes (200, 100). Each axis has its own factor.
  return at * glm::vec2(static_cast<float>(dw) / static_cast<float>(w),
                        static_cast<float>(dh) / static_cast<float>(h));
}

// How far the picture is turned against the device's natural way up, anticlockwise.
int ScreenDegrees() {
  // Portrait and an orientation SDL does not know both count as 0.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
      return 90;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return 180;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return 270;
    default:
      return 0;
  }
}

// Set by the constructor. If a second SdlInput is made it takes over, and the older one's
// destructor leaves it in place.
SdlInput* current = nullptr;  // the page's tilt goes to the live one

}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page's script, so it needs a plain C name and must be kept by the linker, which
// sees no caller. Readings that come while no SdlInput lives are dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_tilt(float x, float y, float z, int screenDegrees) {
  if (current) current->ReportTilt(x, y, z, screenDegrees);
}
#endif

SdlInput::SdlInput(InputSystem* input, EventSystem* ui) : input_(input), ui_(ui) {
  // SDL counts the starts of a subsystem, so each success here is matched by one quit in the
  // destructor, and a failure by none. The game goes on without controllers or sensors.
  controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSubsystem_) Log::Info(std::string("input: no game controllers (") + SDL_GetError() + ")");
  sensorSubsystem_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  // Stops at the first accelerometer that opens; one that fails to open leaves the pointer null
  // and the search goes on.
  for (int i = 0; sensorSubsystem_ && !accelerometer_ && i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
  if (accelerometer_) Log::Info("input: steering by tilt is possible (an accelerometer)");
  if (input_) {
    input_->SetKeyLabels(LayoutLabel);
    // In a browser this usually says false at first, and ReportTilt corrects it when the page
    // sends a reading.
    input_->SetTiltSensor(accelerometer_ != nullptr);
  }
  current = this;
}

int SdlInput::AddMappings(const std::filesystem::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a missing file counts as present and is
  // reported below as unreadable instead of being passed over in silence.
  if (!controllerSubsystem_ || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return 0;
  std::string error;
  auto text = ReadWholeFile(file, error);
  // -1 stands for both failures, an unread file and one SDL refuses, so one warning serves them.
  // The last argument has SDL free its stream; the bytes stay owned by `text`, which outlives the
  // call.
  int added =
      text ? SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text->data(), int(text->size())), 1) : -1;
  if (added < 0) {
    Log::Warning("input: the controller mappings '" + file.string() +
                 "' cannot be read: " + (text ? SDL_GetError() : error));
    return 0;
  }
  Log::Info("input: " + std::to_string(added) + " controller mappings from '" + file.string() + "'");
  return added;
}

SdlInput::~SdlInput() {
  // Only when it is still this one: a newer SdlInput may have taken the page's tilt over.
  if (current == this) current = nullptr;
  if (input_) {
    // The InputSystem may outlive this object, so it goes back to having no layout labels and no
    // tilt sensor.
    input_->SetKeyLabels(nullptr);
    input_->SetTiltSensor(false);
  }
  // Devices are closed while their subsystem still runs; quitting first would leave these pointers
  // dangling.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlInput::ReportTilt(float x, float y, float z, int screenDegrees) {
  if (!input_) return;
  if (!input_->tiltSensor()) input_->SetTiltSensor(true);
  // The reading is in the device's axes, so the picture's turn is needed to get the roll the
  // player sees.
  input_->SetTilt(InputSystem::ScreenRoll({x, y, z}, screenDegrees));
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat of a held key is not a new press.
      if (input_ && !event.key.repeat)
        input_->SetKey(ToKey(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as their own events too; SDL's mouse copies of them would press twice.
      if (!ui_ || event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Scaled with the window the event names, since the UI works in drawable pixels.
      glm::vec2 at = InPixels(event.button.windowID, event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        ui_->PointerDown(at, EventSystem::kMousePointer);
      else
        ui_->PointerUp(at, EventSystem::kMousePointer);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ui_ && event.motion.which != SDL_TOUCH_MOUSEID)
        ui_->PointerMove(InPixels(event.motion.windowID, event.motion.x, event.motion.y),
                         EventSystem::kMousePointer);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // And the mouse's touch copies, the other way round.
      if (ui_ && event.tfinger.touchId != SDL_MOUSE_TOUCHID) HandleTouch(event.tfinger, event.type);
      break;
    case SDL_SENSORUPDATE:
      // Other sensors may report through the same event type, so the reading must come from the
      // one opened here.
      if (accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
        ReportTilt(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2], ScreenDegrees());
      break;
    case SDL_WINDOWEVENT:
      // Losing and gaining focus are the only window events used here; the rest fall through both
      // tests.
      if (input_ && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->SetFocus(false);
      if (input_ && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_->SetFocus(true);
      break;
    default:
      HandleController(event);
  }
}

// Gives each finger a small pointer id that it keeps from press to release. Handle calls this only
// with a UI present, so ui_ is not tested again.
void SdlInput::HandleTouch(const SDL_TouchFingerEvent& finger, Uint32 type) {
  auto it = fingers_.find(finger.fingerId);
  if (it == fingers_.end()) {
    if (type != SDL_FINGERDOWN) return;  // a finger that went down before we were listening
    // Takes the lowest id not in use: with fingers on 0, 1 and 2, lifting the one on 1 lets the
    // next finger have 1 again.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
      ++id;
    it = fingers_.emplace(finger.fingerId, id).first;
  }
  // SDL gives touches as fractions of the window, so (0.5, 0.25) on a 1920x1080 screen is (960,
  // 270). InPixels is not needed for them.
  glm::vec2 at = glm::vec2(finger.x, finger.y) * Canvas::ScreenSize();
  // Copied out because the release below erases the entry `it` points to.
  int pointer = it->second;
  if (type == SDL_FINGERDOWN) {
    // The InputSystem hears of the touch before the UI acts on the press.
    if (input_) input_->NoteTouch();
    ui_->PointerDown(at, pointer);
  } else if (type == SDL_FINGERMOTION) {
    ui_->PointerMove(at, pointer);
  } else {
    // Erased before the UI is told, so the id is already free while it reacts to the release.
    fingers_.erase(it);
    ui_->PointerUp(at, pointer);
  }
}

void SdlInput::HandleController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index; in the other controller events it is an instance
      // id. The map is keyed by instance id, which is asked of the opened controller below.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        Log::Warning(std::string("input: a controller was plugged in but cannot be opened (") +
                     SDL_GetError() + ")");
        break;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // Opening a controller a second time only raises SDL's count on it, so the close takes that
      // back and the first opening stays good.
      if (controllers_.contains(id)) {
        SDL_GameControllerClose(controller);  // SDL announces controllers present at start twice
        break;
      }
      controllers_[id] = controller;
      const char* name = SDL_GameControllerName(controller);
      Log::Info(std::string("input: controller connected: ") + (name ? name : "unnamed"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        const char* name = SDL_GameControllerName(it->second);
        Log::Info(std::string("input: controller disconnected: ") + (name ? name : "unnamed"));
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      // Done even for a controller that was never in the map; only the log line and the close need
      // an entry.
      if (input_) input_->RemovePad(event.cdevice.which);  // nothing it held stays held
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button without a counterpart ends here, and so does every button when there is no
      // InputSystem.
      if (auto b = ToPadButton(event.cbutton.button); b && input_)
        input_->SetPadButton(event.cbutton.which, *b, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range is -32768 to 32767, so the lowest value divided by 32767 falls just below -1
      // and is cut to -1.0; the highest gives exactly 1.0.
      if (auto a = ToPadAxis(event.caxis.axis); a && input_)
        input_->SetPadAxis(event.caxis.which, *a, std::max(-1.0f, event.caxis.value / 32767.0f));
      break;
    default:
      break;
  }
}

}  // namespace cs
