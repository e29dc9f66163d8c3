#include "game/gameplay_ui/GameplayKeys.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/GameManager.h"

namespace game {
using cs::Action;
using cs::Input;

void GameplayKeys::Update() {
  bool accelerating = Input::Axes().throttle > 0.0f;
  if (accelerating != accelerating_) {
    accelerating_ = accelerating;
    if (auto* manager = ui.get()) manager->IsRacePressed(accelerating);
  }

  if (bool pad = Input::LastInputWasPad(); pad != padHints_ || (keyHints && keyHints->text.empty())) {
    padHints_ = pad;
    if (auto* hints = keyHints.get()) hints->text = pad ? kPadHints : kKeyboardHints;
  }

  // One press per frame, or a pause would resume at once.
  for (Action action : {Action::Pause, Action::Restart})
    if (Input::GetActionDown(action) && Press(action)) break;
  if (Input::GetActionDown(Action::CameraCycle)) CycleCamera();

  // Only a race in progress has its pause button up; anywhere else losing focus changes nothing.
  if (Input::FocusLost()) cs::EventSystem::Click(pauseButton.get());
}

bool GameplayKeys::Press(Action action) {
  for (const Binding& b : bindings) {
    cs::GameObject* panel = b.panel.get();
    if (b.action != action || !panel || !panel->activeInHierarchy()) continue;
    if (cs::EventSystem::Click(b.button.get())) return true;
  }
  return false;
}

void GameplayKeys::CycleCamera() {
  cs::ChaseCamera* camera = nullptr;
  if (auto* gm = GameManager::instance) camera = gm->cam.get();
  if (!camera) camera = cs::Engine::Current().FindObjectOfType<cs::ChaseCamera>();
  if (camera) camera->CycleMode();
}

}  // namespace game
