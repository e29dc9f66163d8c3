/*
 * Polls the input state each frame but switches objects only when it differs from the state last
 * applied. Both remembered states start at -1, which neither 0 nor 1 matches, so the first Update
 * sets up the objects.
 */
#include "game/gameplay_ui/TouchControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/settings/Constants.h"

namespace game {

namespace {
void Show(const std::vector<cs::Ref<cs::GameObject>>& objects, bool shown) {
  for (const auto& o : objects)
    if (auto* object = o.get()) object->SetActive(shown);
}
}  // namespace

void TouchControls::Update() {
  if (auto* input = cs::Engine::Current().GetSystem<cs::InputSystem>()) {
    // Passed on before tiltSteers is read, so a new choice of controls takes effect during the
    // race.
    input->SetTiltSteering(Constants::GetVehicleControl() == "tilt");
    if (int tilt = input->tiltSteers(); tilt != tilt_) {
      tilt_ = tilt;
      Show(arrows, !tilt);
    }
  }
  if (int touch = cs::Input::LastInputWasTouch(); touch != shown_) {
    shown_ = touch;
    Show(faces, touch);
    Show(keysOnly, !touch);
  }
}

}  // namespace game
