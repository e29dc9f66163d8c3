/*
 * Turns the race's input into interface clicks, once a frame. Update reports throttle changes to
 * the interface, refreshes the key hints when they go stale, then handles pause, restart, camera
 * and loss of focus. Pause and restart go through Press, which searches the bindings for a button
 * on a visible panel, so what a key does depends on which panel is up.
 */
#include "game/gameplay_ui/GameplayKeys.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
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
  // Only a change is reported, so a held throttle causes one call when pressed and one when
  // released.
  if (accelerating != accelerating_) {
    accelerating_ = accelerating;
    if (auto* manager = ui.get()) manager->IsRacePressed(accelerating);
  }

  const auto* input = cs::Engine::Current().GetSystem<cs::InputSystem>();
  bool pad = Input::LastInputWasPad();
  if (auto* hints = keyHints.get();
      hints && input && (pad != padHints_ || input->bindings() != hinted_ || hints->text.empty())) {
    padHints_ = pad;
    hinted_ = input->bindings();
    hints->text = Hints(*input, pad);
  }

  // One press per frame, or a pause would resume at once.
  for (Action action : {Action::Pause, Action::Restart})
    if (Input::GetActionDown(action) && Press(action)) break;
  if (Input::GetActionDown(Action::CameraCycle)) CycleCamera();

  // Only a race in progress has its pause button up; anywhere else losing focus changes nothing.
  if (Input::FocusLost()) cs::EventSystem::Click(pauseButton.get());
}

std::string GameplayKeys::Hints(const cs::InputSystem& input, bool pad) {
  std::string row;
  for (auto [control, caption] :
       {std::pair{cs::Control::Camera, "CAMERA"}, std::pair{cs::Control::Pause, "PAUSE"},
        std::pair{cs::Control::Restart, "RESTART"}}) {
    std::optional<cs::Key> key = input.bindings().firstKey(control);
    if (!pad && !key) continue;  // a control with no key has nothing to show
    // The key is dereferenced only off the pad, where the check above has made sure it exists.
    std::string name = pad ? cs::PadButtonLabel(input.bindings().pad(control)) : input.KeyLabel(*key);
    row += (row.empty() ? "" : "      ") + name + "  " + caption;
  }
  return row;
}

bool GameplayKeys::Press(Action action) {
  for (const Binding& b : bindings) {
    cs::GameObject* panel = b.panel.get();
    if (b.action != action || !panel || !panel->activeInHierarchy()) continue;
    // A refused click moves on to the next match, so the order of the bindings sets their
    // priority.
    if (cs::EventSystem::Click(b.button.get())) return true;
  }
  return false;
}

void GameplayKeys::CycleCamera() {
  cs::ChaseCamera* camera = nullptr;
  // The session's own camera comes first; the scene search covers a missing session or an empty
  // reference.
  if (auto* gm = GameManager::instance) camera = gm->cam.get();
  if (!camera) camera = cs::Engine::Current().FindObjectOfType<cs::ChaseCamera>();
  if (camera) camera->CycleMode();
}

}  // namespace game
