/*
 * Records what each input source holds and turns it into driving axes and per-frame edges. The
 * setters store the new state and, where driving may change, call Merge at once, so the axes do
 * not wait for a frame. Presses also set pending bits, which BeginFrame moves to the sets that the
 * Down and Up queries read. Held queries read the live state instead, so the two can differ within
 * a frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <utility>

#include "engine/input/InputNames.h"

namespace cs {

namespace {

// The menus' own keys, which no rebinding moves.
struct ActionBinding {
  Action action;
  std::optional<Key> key;
  std::optional<PadButton> button;
};

// An action may have several rows, and one press may raise several actions: with the default
// bindings Escape raises both Back and Pause.
constexpr ActionBinding kActionBindings[] = {
    {Action::Back, Bindings::kMenuBackKey, Bindings::kMenuBackButton},
    {Action::Back, std::nullopt, PadButton::Start},
    {Action::Confirm, Key::Return, PadButton::A},
    {Action::Confirm, Key::Space, std::nullopt},
    {Action::NavigateUp, Key::Up, PadButton::DPadUp},
    {Action::NavigateDown, Key::Down, PadButton::DPadDown},
    {Action::NavigateLeft, Key::Left, PadButton::DPadLeft},
    {Action::NavigateRight, Key::Right, PadButton::DPadRight},
};

// The actions that follow the player's bindings.
constexpr std::pair<Action, Control> kBoundActions[] = {
    {Action::Pause, Control::Pause},
    {Action::CameraCycle, Control::Camera},
    {Action::Restart, Control::Restart},
};

// A stick pushed past this far counts as one press of its direction; it must come back inside
// kStickRelease before it presses again.
constexpr float kStickPress = 0.6f;
// Both limits apply after the dead zone: at the default 0.2, a stick presses at raw 0.68 and is
// ready again below raw 0.44.
constexpr float kStickRelease = 0.3f;

// A trigger counts as a pressed button past half way, and as let go again under a third.
constexpr float kTriggerPress = 0.5f;
// The gap keeps a trigger resting near one limit from flickering between pressed and released.
constexpr float kTriggerRelease = 0.33f;

Control ControlOf(DrivingInput input) {
  return static_cast<Control>(input);
}
// The cast in ControlOf needs both enums to start in the same order; this checks the last shared
// name alone.
static_assert(static_cast<int>(Control::Handbrake) == static_cast<int>(DrivingInput::Handbrake));

// Values inside the zone read 0; the rest is stretched back over the whole range.
float DeadZone(float value, float zone) {
  float magnitude = std::abs(value);
  if (magnitude <= zone) return 0.0f;
  // With a zone of 0.2, a value of -0.6 becomes -(0.4 / 0.8) = -0.5. Stretching makes the output
  // grow from 0 at the zone's edge instead of jumping.
  return std::copysign(std::min(1.0f, (magnitude - zone) / (1.0f - zone)), value);
}

}  // namespace

std::optional<DrivingInput> InputSystem::ParseDrivingInput(std::string_view name) {
  constexpr std::pair<std::string_view, DrivingInput> kNames[] = {
      {"accelerate", DrivingInput::Accelerate},
      {"brake", DrivingInput::Brake},
      {"left", DrivingInput::Left},
      {"right", DrivingInput::Right},
      {"handbrake", DrivingInput::Handbrake},
  };
  for (auto [n, input] : kNames)
    if (n == name) return input;
  return std::nullopt;
}

void InputSystem::SetKey(Key key, bool down) {
  // Key repeat from the system stops here, so a held key raises one down edge.
  if (key == Key::Unknown || key == Key::Count || keys_[InputIndex(key)] == down) return;
  // A tap that starts and ends between two frames leaves both pending bits set, so it is still
  // seen although the key is already up.
  keys_[InputIndex(key)] = down;
  (down ? pendingKeyDown_ : pendingKeyUp_)[InputIndex(key)] = true;
  if (down) {
    RaiseActions(key, std::nullopt);
    lastDevice_ = Device::Keyboard;
  }
  Merge();
}

void InputSystem::SetPadButton(int pad, PadButton button, bool down) {
  if (button >= PadButton::Count) return;
  // The first event from an id creates its pad; nothing has to register it beforehand.
  auto& buttons = pads_[pad].buttons;
  if (buttons[InputIndex(button)] == down) return;
  buttons[InputIndex(button)] = down;
  if (down) {
    pendingPadDown_[InputIndex(button)] = true;
    RaiseActions(std::nullopt, button);
    lastDevice_ = Device::Pad;
  }
  Merge();
}

void InputSystem::SetPadAxis(int pad, PadAxis axis, float value) {
  bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  float v = trigger ? DeadZone(std::clamp(value, 0.0f, 1.0f), kTriggerDeadZone)
                    : DeadZone(std::clamp(value, -1.0f, 1.0f), stickDeadZone_);
  Pad& p = pads_[pad];
  // Stored before the calls below, since StickNavigation and the Merge inside SetPadButton read
  // it.
  p.axes[InputIndex(axis)] = v;
  if (axis == PadAxis::LeftX || axis == PadAxis::LeftY) StickNavigation(p);
  if (trigger) {
    PadButton button = axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger;
    bool held = p.buttons[InputIndex(button)];
    // Between the two limits the button keeps its state. SetPadButton merges by itself, hence the
    // early return.
    if (!held && v >= kTriggerPress) return SetPadButton(pad, button, true);
    if (held && v < kTriggerRelease) return SetPadButton(pad, button, false);
  }
  Merge();
}

void InputSystem::StickNavigation(Pad& pad) {
  glm::vec2 stick(pad.axes[InputIndex(PadAxis::LeftX)], pad.axes[InputIndex(PadAxis::LeftY)]);
  float reach = std::max(std::abs(stick.x), std::abs(stick.y));
  if (reach < kStickRelease) {
    pad.stickPressed = false;
    return;
  }
  if (pad.stickPressed || reach < kStickPress) return;
  pad.stickPressed = true;
  // The longer axis decides, and a tie goes to up or down.
  Action a = std::abs(stick.x) > std::abs(stick.y)
                 ? (stick.x > 0 ? Action::NavigateRight : Action::NavigateLeft)
                 : (stick.y > 0 ? Action::NavigateDown : Action::NavigateUp);
  // The stick gives a down edge only; GetAction does not look at it.
  pendingActionDown_[InputIndex(a)] = true;
  lastDevice_ = Device::Pad;
}

void InputSystem::SetStickDeadZone(float zone) {
  // A zone that is not finite falls back to the default. Axes already stored keep their values
  // until their next report.
  stickDeadZone_ =
      std::isfinite(zone) ? std::clamp(zone, kMinStickDeadZone, kMaxStickDeadZone) : kStickDeadZone;
}

void InputSystem::RemovePad(int pad) {
  pads_.erase(pad);
  // Whatever the pad held goes with it, so the axes must be merged again.
  Merge();
}

void InputSystem::SetOnScreen(DrivingInput input, bool pressed) {
  int& count = onScreen_[InputIndex(input)];
  // Two buttons on one input count 2, and it stays held until both let go. The floor at 0 keeps a
  // stray release from cancelling a later press.
  count = std::max(0, count + (pressed ? 1 : -1));
  if (pressed) lastDevice_ = Device::Touch;
  Merge();
}

void InputSystem::NoteTouch() {
  lastDevice_ = Device::Touch;
}

void InputSystem::SetTiltSensor(bool present) {
  tiltSensor_ = present;
  Merge();
}

void InputSystem::SetTiltSteering(bool chosen) {
  if (tiltChosen_ == chosen) return;
  tiltChosen_ = chosen;
  Merge();
}

void InputSystem::SetTilt(float rollDegrees) {
  // The range between the dead zone and full lock is 25 degrees: a roll of 15.5 gives 12.5 / 25 =
  // 0.5, and -15.5 gives -0.5.
  float past = std::abs(rollDegrees) - kTiltDeadZoneDegrees;
  float steer =
      std::isfinite(past) && past > 0.0f
          ? std::copysign(std::min(1.0f, past / (kTiltFullLockDegrees - kTiltDeadZoneDegrees)), rollDegrees)
          : 0.0f;
  if (steer == tiltSteer_) return;
  tiltSteer_ = steer;
  Merge();
}

float InputSystem::ScreenRoll(glm::vec3 push, int screenDegrees) {
  // The push in the picture's axes: the device's turned back by the picture's angle.
  float a = glm::radians(static_cast<float>(screenDegrees));
  // With the picture turned 90 degrees, a push of (9.8, 0) becomes (0, 9.8), which is upright.
  glm::vec2 p(push.x * std::cos(a) - push.y * std::sin(a), push.x * std::sin(a) + push.y * std::cos(a));
  // Under a quarter of the push in the screen's plane, the device lies too flat to say.
  if (!(glm::length(p) >= 0.25f * glm::length(push))) return 0.0f;
  // A push of (-4.9, 8.5) in the picture's axes gives about +30, the top leaning right.
  return glm::degrees(std::atan2(-p.x, p.y));
}

void InputSystem::SetAutomation(DrivingInput input, bool held) {
  automation_[InputIndex(input)] = held;
  Merge();
}

void InputSystem::SetFocus(bool focused) {
  // Only the change from focused to unfocused counts. Releasing through SetKey also gives each key
  // its up edge and merges the axes; controllers and on-screen buttons keep their state.
  if (focused_ && !focused) {
    pendingFocusLost_ = true;
    // Key releases that happen while another window has the keyboard never reach us.
    for (std::size_t k = 0; k < kKeys; ++k)
      if (keys_[k]) SetKey(static_cast<Key>(k), false);
  }
  focused_ = focused;
}

void InputSystem::SetBindings(const Bindings& bindings) {
  bindings_ = bindings;
  // Keys already held drive their new controls from here, but no action is raised for them.
  Merge();
}

void InputSystem::SetKeyLabels(std::function<std::string(Key)> labels) {
  keyLabels_ = std::move(labels);
}

std::string InputSystem::KeyLabel(Key key) const {
  std::string label = keyLabels_ ? keyLabels_(key) : std::string();
  return label.empty() ? UsKeyLabel(key) : label;
}

bool InputSystem::PadHeld(PadButton button) const {
  for (const auto& [id, pad] : pads_)
    if (pad.buttons[InputIndex(button)]) return true;
  return false;
}

// Callers pass either a key or a button. The argument is tested before comparing because two empty
// optionals are equal, and a row without a key would otherwise match any button.
void InputSystem::RaiseActions(std::optional<Key> key, std::optional<PadButton> button) {
  for (const ActionBinding& b : kActionBindings)
    if ((key && b.key == key) || (button && b.button == button))
      pendingActionDown_[InputIndex(b.action)] = true;
  for (auto [action, control] : kBoundActions)
    if ((key && bindings_.Works(control, *key)) || (button && bindings_.Works(control, *button)))
      pendingActionDown_[InputIndex(action)] = true;
}

bool InputSystem::GetAction(Action action) const {
  for (const ActionBinding& b : kActionBindings) {
    if (b.action != action) continue;
    if (b.key && keys_[InputIndex(*b.key)]) return true;
    if (b.button && PadHeld(*b.button)) return true;
  }
  for (auto [a, control] : kBoundActions) {
    if (a != action) continue;
    for (int slot = 0; slot < Bindings::kKeySlots; ++slot)
      if (auto k = bindings_.key(control, slot); k && keys_[InputIndex(*k)]) return true;
    if (PadHeld(bindings_.pad(control))) return true;
  }
  return false;
}

float InputSystem::HeldByScriptOrScreen(DrivingInput input) const {
  return automation_[InputIndex(input)] || onScreen_[InputIndex(input)] > 0 ? 1.0f : 0.0f;
}

float InputSystem::Held(DrivingInput input) const {
  return std::max(HeldByScriptOrScreen(input), HeldOnKeysAndPads(input));
}

float InputSystem::HeldOnKeysAndPads(DrivingInput input) const {
  const Control control = ControlOf(input);
  float held = 0.0f;
  for (int slot = 0; slot < Bindings::kKeySlots; ++slot)
    if (auto k = bindings_.key(control, slot); k && keys_[InputIndex(*k)]) held = 1.0f;
  for (const auto& entry : pads_) {
    const Pad& pad = entry.second;
    const PadButton button = bindings_.pad(control);
    auto axis = [&pad](PadAxis a) { return pad.axes[InputIndex(a)]; };
    // A trigger works its control as far as it is pulled; a button all the way.
    if (button == PadButton::LeftTrigger)
      held = std::max(held, axis(PadAxis::LeftTrigger));
    else if (button == PadButton::RightTrigger)
      held = std::max(held, axis(PadAxis::RightTrigger));
    else if (pad.buttons[InputIndex(button)])
      held = 1.0f;
    // The stick steers whatever the bindings.
    if (input == DrivingInput::Left) held = std::max(held, -axis(PadAxis::LeftX));
    if (input == DrivingInput::Right) held = std::max(held, axis(PadAxis::LeftX));
  }
  if (tiltSteers() && input == DrivingInput::Left) held = std::max(held, -tiltSteer_);
  if (tiltSteers() && input == DrivingInput::Right) held = std::max(held, tiltSteer_);
  return held;
}

void InputSystem::SetPedalToggle(bool on) {
  pedalToggle_ = on;
  // Cleared whichever way the mode changes, so no pedal stays down from an earlier use.
  latched_.fill(false);
  Merge();
}

// Merge may run many times during one press, so pressedBefore_ lets only the change from up to
// down flip the latch. Pressing accelerate gives {true, false}, releasing it changes nothing, and
// pressing brake then gives {false, true}.
void InputSystem::LatchPedals() {
  for (DrivingInput input : {DrivingInput::Accelerate, DrivingInput::Brake}) {
    const std::size_t i = input == DrivingInput::Accelerate ? 0 : 1;
    const bool pressed = HeldOnKeysAndPads(input) > 0.5f;
    if (pressed && !pressedBefore_[i]) {
      latched_[i] = !latched_[i];
      if (latched_[i]) latched_[1 - i] = false;
    }
    pressedBefore_[i] = pressed;
  }
}

float InputSystem::Pedal(DrivingInput input) const {
  if (!pedalToggle_) return Held(input);
  // A latched pedal is fully down, however far the trigger was pulled.
  return std::max(HeldByScriptOrScreen(input),
                  latched_[input == DrivingInput::Accelerate ? 0 : 1] ? 1.0f : 0.0f);
}

void InputSystem::OnSceneUnloaded() {
  // pressedBefore_ stays, so a pedal still held from the old scene does not count as a new press.
  latched_.fill(false);
  Merge();
}

void InputSystem::Merge() {
  // Must come first, as Pedal reads the latches it sets.
  if (pedalToggle_) LatchPedals();
  axes_.throttle = Pedal(DrivingInput::Accelerate);
  axes_.brake = Pedal(DrivingInput::Brake);
  // Opposite directions cancel: the left key with the stick at 0.4 right steers 0.4 - 1 = -0.6.
  axes_.steer = Held(DrivingInput::Right) - Held(DrivingInput::Left);
  axes_.handbrake = Held(DrivingInput::Handbrake) > 0.0f;
}

void InputSystem::ConsumeActions() {
  // Pending presses are untouched and show up next frame; GetAction still reports what is held.
  actionDown_.reset();
}

void InputSystem::BeginFrame() {
  // Each exchange hands over the pending edges and empties them, so an edge lasts until the next
  // call. Calling this twice in a frame would drop edges before anyone read them.
  keyDown_ = std::exchange(pendingKeyDown_, {});
  keyUp_ = std::exchange(pendingKeyUp_, {});
  padDown_ = std::exchange(pendingPadDown_, {});
  actionDown_ = std::exchange(pendingActionDown_, {});
  focusLost_ = std::exchange(pendingFocusLost_, false);
}

}  // namespace cs
