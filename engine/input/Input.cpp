/*
 * Forwards each query to the running engine's InputSystem and holds no state of its own. When
 * there is no engine or no such system, the answer is false or default axes, so callers need no
 * check.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace cs {

namespace {
// Looked up afresh on each call, so no pointer outlives the engine it came from.
const InputSystem* System() {
  if (auto* engine = Engine::Instance()) return engine->GetSystem<InputSystem>();
  return nullptr;
}
}  // namespace

bool Input::GetKey(Key key) {
  auto* in = System();
  return in && in->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
  auto* in = System();
  return in && in->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
  auto* in = System();
  return in && in->GetKeyUp(key);
}

bool Input::GetAction(Action action) {
  auto* in = System();
  return in && in->GetAction(action);
}

bool Input::GetActionDown(Action action) {
  auto* in = System();
  return in && in->GetActionDown(action);
}

bool Input::FocusLost() {
  auto* in = System();
  return in && in->focusLost();
}

bool Input::LastInputWasPad() {
  auto* in = System();
  return in && in->lastDevice() == InputSystem::Device::Pad;
}

bool Input::LastInputWasTouch() {
  auto* in = System();
  return in && in->lastDevice() == InputSystem::Device::Touch;
}

bool Input::TiltSensor() {
  auto* in = System();
  return in && in->tiltSensor();
}

// Returns a copy, which later input does not change.
DrivingAxes Input::Axes() {
  auto* in = System();
  return in ? in->axes() : DrivingAxes{};
}

}  // namespace cs
