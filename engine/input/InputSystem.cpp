#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <utility>

namespace cs {

namespace {

struct ActionBinding {
  Action action;
  std::optional<Key> key;
  std::optional<PadButton> button;
};

constexpr ActionBinding kActionBindings[] = {
    {Action::Back, Key::Escape, PadButton::B},
    {Action::Back, std::nullopt, PadButton::Start},
    {Action::Pause, Key::Escape, PadButton::Start},
    {Action::Confirm, Key::Return, PadButton::A},
    {Action::Confirm, Key::Space, std::nullopt},
    {Action::CameraCycle, Key::C, PadButton::Y},
    {Action::Restart, Key::R, std::nullopt},
    {Action::NavigateUp, Key::Up, PadButton::DPadUp},
    {Action::NavigateDown, Key::Down, PadButton::DPadDown},
    {Action::NavigateLeft, Key::Left, PadButton::DPadLeft},
    {Action::NavigateRight, Key::Right, PadButton::DPadRight},
};

// A stick pushed past this far counts as one press of its direction; it must come back inside
// kStickRelease before it presses again.
constexpr float kStickPress = 0.6f;
constexpr float kStickRelease = 0.3f;

struct DrivingBinding {
  DrivingInput input;
  Key keys[2];
};

constexpr DrivingBinding kDrivingKeys[] = {
    {DrivingInput::Accelerate, {Key::Up, Key::W}},       {DrivingInput::Brake, {Key::Down, Key::S}},
    {DrivingInput::Left, {Key::Left, Key::A}},           {DrivingInput::Right, {Key::Right, Key::D}},
    {DrivingInput::Handbrake, {Key::Space, Key::Space}},
};

// Values inside the zone read 0; the rest is stretched back over the whole range.
float DeadZone(float value, float zone) {
  float magnitude = std::abs(value);
  if (magnitude <= zone) return 0.0f;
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
  if (key == Key::Unknown || key == Key::Count || keys_[InputIndex(key)] == down) return;
  keys_[InputIndex(key)] = down;
  (down ? pendingKeyDown_ : pendingKeyUp_)[InputIndex(key)] = true;
  if (down) {
    RaiseActions(key, std::nullopt);
    lastDevice_ = Device::Keyboard;
  }
  Merge();
}

void InputSystem::SetPadButton(int pad, PadButton button, bool down) {
  auto& buttons = pads_[pad].buttons;
  if (buttons[InputIndex(button)] == down) return;
  buttons[InputIndex(button)] = down;
  if (down) {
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
  p.axes[InputIndex(axis)] = v;
  if (axis == PadAxis::LeftX || axis == PadAxis::LeftY) StickNavigation(p);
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
  Action a = std::abs(stick.x) > std::abs(stick.y)
                 ? (stick.x > 0 ? Action::NavigateRight : Action::NavigateLeft)
                 : (stick.y > 0 ? Action::NavigateDown : Action::NavigateUp);
  pendingActionDown_[InputIndex(a)] = true;
  lastDevice_ = Device::Pad;
}

void InputSystem::SetStickDeadZone(float zone) {
  stickDeadZone_ =
      std::isfinite(zone) ? std::clamp(zone, kMinStickDeadZone, kMaxStickDeadZone) : kStickDeadZone;
}

void InputSystem::RemovePad(int pad) {
  pads_.erase(pad);
  Merge();
}

void InputSystem::SetOnScreen(DrivingInput input, bool pressed) {
  int& count = onScreen_[InputIndex(input)];
  count = std::max(0, count + (pressed ? 1 : -1));
  Merge();
}

void InputSystem::SetAutomation(DrivingInput input, bool held) {
  automation_[InputIndex(input)] = held;
  Merge();
}

void InputSystem::SetFocus(bool focused) {
  if (focused_ && !focused) {
    pendingFocusLost_ = true;
    // Key releases that happen while another window has the keyboard never reach us.
    for (std::size_t k = 0; k < kKeys; ++k)
      if (keys_[k]) SetKey(static_cast<Key>(k), false);
  }
  focused_ = focused;
}

void InputSystem::RaiseActions(std::optional<Key> key, std::optional<PadButton> button) {
  for (const ActionBinding& b : kActionBindings)
    if ((key && b.key == key) || (button && b.button == button))
      pendingActionDown_[InputIndex(b.action)] = true;
}

bool InputSystem::GetAction(Action action) const {
  for (const ActionBinding& b : kActionBindings) {
    if (b.action != action) continue;
    if (b.key && keys_[InputIndex(*b.key)]) return true;
    if (b.button)
      for (const auto& [id, pad] : pads_)
        if (pad.buttons[InputIndex(*b.button)]) return true;
  }
  return false;
}

float InputSystem::Held(DrivingInput input) const {
  float held = automation_[InputIndex(input)] || onScreen_[InputIndex(input)] > 0 ? 1.0f : 0.0f;
  for (const DrivingBinding& b : kDrivingKeys)
    if (b.input == input && (keys_[InputIndex(b.keys[0])] || keys_[InputIndex(b.keys[1])])) held = 1.0f;
  for (const auto& entry : pads_) {
    const Pad& pad = entry.second;
    auto axis = [&pad](PadAxis a) { return pad.axes[InputIndex(a)]; };
    auto button = [&pad](PadButton b) { return pad.buttons[InputIndex(b)] ? 1.0f : 0.0f; };
    switch (input) {
      case DrivingInput::Accelerate:
        held = std::max(held, axis(PadAxis::RightTrigger));
        break;
      case DrivingInput::Brake:
        held = std::max(held, axis(PadAxis::LeftTrigger));
        break;
      case DrivingInput::Left:
        held = std::max({held, -axis(PadAxis::LeftX), button(PadButton::DPadLeft)});
        break;
      case DrivingInput::Right:
        held = std::max({held, axis(PadAxis::LeftX), button(PadButton::DPadRight)});
        break;
      case DrivingInput::Handbrake:
        held = std::max(held, button(PadButton::X));
        break;
      case DrivingInput::Count:
        break;
    }
  }
  return held;
}

void InputSystem::Merge() {
  axes_.throttle = Held(DrivingInput::Accelerate);
  axes_.brake = Held(DrivingInput::Brake);
  axes_.steer = Held(DrivingInput::Right) - Held(DrivingInput::Left);
  axes_.handbrake = Held(DrivingInput::Handbrake) > 0.0f;
}

void InputSystem::ConsumeActions() {
  actionDown_.reset();
}

void InputSystem::BeginFrame() {
  keyDown_ = std::exchange(pendingKeyDown_, {});
  keyUp_ = std::exchange(pendingKeyUp_, {});
  actionDown_ = std::exchange(pendingActionDown_, {});
  focusLost_ = std::exchange(pendingFocusLost_, false);
}

}  // namespace cs
