#pragma once
#include <array>
#include <bitset>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputCodes.h"
#include "engine/physics/DrivingAxes.h"

namespace cs {

template <class E>
constexpr std::size_t InputIndex(E e) {
  return static_cast<std::size_t>(e);
}

// Holds the state of every input source, and the player's bindings of keys and pad buttons to
// the controls (Bindings), which drive the car and raise pause, camera and restart. It merges
// the sources into one set of driving axes for the car, whichever the player uses. Merge rule: per direction
// the strongest source wins (throttle, brake, left and right each take the maximum over keyboard, on-screen
// buttons, controllers and automation), steer is right minus left, and the handbrake is held when any source
// holds it. Digital sources steer -1/0/1; the car ramps it.
//
// Edges (GetKeyDown, GetActionDown, focusLost) belong to the frame after the event: events that
// arrive between frames become this frame's edges in BeginFrame.
class InputSystem : public EngineSystem {
 public:
  // How far a stick moves before it steers; beyond it the steering is proportional.
  static constexpr float kStickDeadZone = 0.2f;  // the default
  static constexpr float kMinStickDeadZone = 0.05f, kMaxStickDeadZone = 0.5f;
  static constexpr float kTriggerDeadZone = 0.05f;

  // "accelerate", "brake", "left", "right", "handbrake".
  static std::optional<DrivingInput> ParseDrivingInput(std::string_view name);

  void SetKey(Key key, bool down);
  // Controllers by id. Axes arrive raw (-1..1, triggers 0..1); dead zones are applied here.
  void SetPadButton(int pad, PadButton button, bool down);
  void SetPadAxis(int pad, PadAxis axis, float value);
  void RemovePad(int pad);
  // On-screen buttons: several may drive one input, which stays held while any of them is.
  // A press makes the screen the last device, as a finger does.
  void SetOnScreen(DrivingInput input, bool pressed);
  void NoteTouch();  // a finger went down anywhere
  // Tilt steering. The front end says whether a tilt sensor exists and reports the screen's roll
  // (ScreenRoll); the roll steers, past a small dead zone and up to full lock, while the player's
  // choice is tilt and a sensor exists. Otherwise only the other sources steer.
  static constexpr float kTiltDeadZoneDegrees = 3.0f, kTiltFullLockDegrees = 28.0f;
  void SetTiltSensor(bool present);
  void SetTiltSteering(bool chosen);
  void SetTilt(float rollDegrees);
  bool tiltSensor() const { return tiltSensor_; }
  bool tiltSteers() const { return tiltSensor_ && tiltChosen_; }
  // The screen's roll in degrees, positive when its top leans to the right, from a sensor's
  // reading of the push against gravity in the device's own axes (x right, y to the top, z out of
  // the screen, as phones and browsers report it: +9.8 on y held upright) and the angle the
  // picture is turned by against the device's natural way up (0, 90, 180, 270 anticlockwise).
  // A device lying nearly flat has no roll to speak of: 0.
  static float ScreenRoll(glm::vec3 push, int screenDegrees);
  // Automation: held until released.
  void Press(DrivingInput input) { SetAutomation(input, true); }
  void Release(DrivingInput input) { SetAutomation(input, false); }
  // The window gained or lost the keyboard; losing it lets go of every key.
  void SetFocus(bool focused);
  void SetStickDeadZone(float zone);  // kept within kMinStickDeadZone..kMaxStickDeadZone
  // For players who cannot hold a key for long: a press of a pedal's key or pad button holds the pedal
  // down until the next press, or a press of the other pedal. Script and on-screen pedals still hold.
  void SetPedalToggle(bool on);
  bool pedalToggle() const { return pedalToggle_; }
  void OnSceneUnloaded() override;  // a new scene starts with both pedals up
  float stickDeadZone() const { return stickDeadZone_; }

  void SetBindings(const Bindings& bindings);  // takes effect at once, on what is held too
  const Bindings& bindings() const { return bindings_; }
  // What a key is called on the player's keyboard: the front end's answer (its layout's name for
  // that place), else the US caption.
  void SetKeyLabels(std::function<std::string(Key)> labels);
  std::string KeyLabel(Key key) const;

  const DrivingAxes& axes() const { return axes_; }  // stable address: the car may point at it
  bool GetKey(Key key) const { return keys_[InputIndex(key)]; }
  bool GetKeyDown(Key key) const { return keyDown_[InputIndex(key)]; }
  bool GetKeyUp(Key key) const { return keyUp_[InputIndex(key)]; }
  // Any controller pressed `button` (a trigger: pulled past half way) since the last frame.
  bool GetPadButtonDown(PadButton button) const { return padDown_[InputIndex(button)]; }
  bool GetAction(Action action) const;
  bool GetActionDown(Action action) const { return actionDown_[InputIndex(action)]; }
  bool hasFocus() const { return focused_; }
  // Which kind of device pressed something last, for the key hints on screen.
  enum class Device { Keyboard, Pad, Touch };
  Device lastDevice() const { return lastDevice_; }
  // This frame's action presses have been handled (by the focus navigator); nobody else sees them.
  void ConsumeActions();
  bool focusLost() const { return focusLost_; }  // the window lost focus since the last frame

  void BeginFrame() override;

 private:
  static constexpr std::size_t kPadButtons = InputIndex(PadButton::Count);
  struct Pad {
    std::bitset<kPadButtons> buttons;
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    bool stickPressed = false;  // the left stick has pressed a direction and not come back yet
  };
  static constexpr std::size_t kKeys = InputIndex(Key::Count);
  static constexpr std::size_t kActions = InputIndex(Action::Count);
  static constexpr std::size_t kDriving = InputIndex(DrivingInput::Count);

  void SetAutomation(DrivingInput input, bool held);
  void RaiseActions(std::optional<Key> key, std::optional<PadButton> button);
  void StickNavigation(Pad& pad);
  float Held(DrivingInput input) const;  // the strongest source, 0..1
  float HeldOnKeysAndPads(DrivingInput input) const;
  float HeldByScriptOrScreen(DrivingInput input) const;
  void LatchPedals();                     // in toggle mode: a new press flips its pedal
  float Pedal(DrivingInput input) const;  // Held(), or the latched pedal in toggle mode
  bool PadHeld(PadButton button) const;   // on any controller
  void Merge();

  std::bitset<kKeys> keys_, keyDown_, keyUp_, pendingKeyDown_, pendingKeyUp_;
  std::bitset<kPadButtons> padDown_, pendingPadDown_;
  std::bitset<kActions> actionDown_, pendingActionDown_;
  std::map<int, Pad> pads_;
  std::array<int, kDriving> onScreen_{};
  std::bitset<kDriving> automation_;
  bool focused_ = true;
  bool focusLost_ = false;
  bool tiltSensor_ = false, tiltChosen_ = false;
  float tiltSteer_ = 0.0f;  // -1..1
  bool pendingFocusLost_ = false;
  Device lastDevice_ = Device::Keyboard;
  float stickDeadZone_ = kStickDeadZone;
  Bindings bindings_ = Bindings::Defaults();
  std::function<std::string(Key)> keyLabels_;
  DrivingAxes axes_;
  bool pedalToggle_ = false;
  std::array<bool, 2> latched_{}, pressedBefore_{};  // the throttle's and the brake's
};

}  // namespace cs
