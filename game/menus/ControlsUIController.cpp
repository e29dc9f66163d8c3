/*
 * Shows the control bindings as rows of key and pad cells and lets the player replace one cell at
 * a time. Choosing a cell sets waiting_, which also keeps the prompt open; Update then watches the
 * input until a press binds, empties or cancels. Changes end in Show, which redraws from the input
 * system's bindings, not from a copy kept here.
 */
#include "game/menus/ControlsUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/common/UiRefs.h"
#include "game/settings/Constants.h"
#include "game/settings/ControlBindings.h"

namespace game {
using cs::Control;
using cs::Key;
using cs::PadButton;

namespace {

cs::InputSystem* Input() {
  auto* engine = cs::Engine::Instance();
  return engine ? engine->GetSystem<cs::InputSystem>() : nullptr;
}

constexpr const char* kEmpty = "\u2014";

}  // namespace

// Captions follow the order of cs::Control. The assert catches a missing or extra entry but not
// two swapped ones.
const char* ControlsUIController::Caption(Control control) {
  constexpr const char* kCaptions[] = {"ACCELERATE", "BRAKE / REVERSE", "STEER LEFT", "STEER RIGHT",
                                       "HANDBRAKE",  "CAMERA",          "PAUSE",      "RESTART"};
  static_assert(std::size(kCaptions) == static_cast<std::size_t>(Control::Count));
  return control < Control::Count ? kCaptions[static_cast<std::size_t>(control)] : "";
}

void ControlsUIController::Show() {
  const cs::InputSystem* input = Input();
  if (!input) return;
  const cs::Bindings& b = input->bindings();
  for (int c = 0; c < static_cast<int>(Control::Count); ++c) {
    auto control = static_cast<Control>(c);
    Row& row = rows[static_cast<std::size_t>(c)];
    for (int slot = 0; slot < cs::Bindings::kKeySlots; ++slot) {
      std::optional<Key> key = b.key(control, slot);
      SetLabel(row.keys[static_cast<std::size_t>(slot)], key ? input->KeyLabel(*key) : kEmpty);
    }
    SetLabel(row.pad, cs::PadButtonLabel(b.pad(control)));
  }
  SetLabel(pedalMode, Constants::GetPedalToggle() ? "PEDALS: TOGGLE" : "PEDALS: HOLD");
  if (auto* p = prompt.get()) p->SetActive(waiting_.has_value());
}

// A slot means a key cell, no slot the pad cell. The stored frame keeps the press that opened the
// prompt from being bound: chosen in frame 100, the cell listens from frame 101.
void ControlsUIController::Wait(Control control, std::optional<int> slot) {
  waiting_ = Waiting{control, slot, cs::Time::frameCount()};
  std::string what = slot ? "KEY" : "BUTTON";
  SetLabel(promptTitle, "PRESS THE NEW " + what + " FOR " + Caption(control));
  SetLabel(promptHint,
           slot ? "ESC OR A CLICK CANCELS      BACKSPACE LEAVES IT EMPTY" : "B, ESC OR A CLICK CANCELS");
  SoundController::Click();
  Show();
}

void ControlsUIController::ChooseKey(Control control, int slot) {
  Wait(control, slot);
}

void ControlsUIController::ChoosePad(Control control) {
  Wait(control, std::nullopt);
}

void ControlsUIController::Cancel() {
  waiting_.reset();
  Show();
}

// waiting_ is cleared before Show, which derives the prompt's visibility from it; otherwise the
// prompt would stay open.
void ControlsUIController::Bind(const cs::Bindings& bindings) {
  waiting_.reset();
  ControlBindings::Save(bindings);
  SoundController::Click();
  Show();
}

void ControlsUIController::ResetPressed() {
  waiting_.reset();
  ControlBindings::Reset();
  SoundController::Click();
  Show();
}

void ControlsUIController::PedalModePressed() {
  Constants::SetPedalToggle(!Constants::GetPedalToggle());
  SoundController::Click();
  Show();
}

void ControlsUIController::Update() {
  cs::InputSystem* input = Input();
  if (!waiting_ || !input || cs::Time::frameCount() <= waiting_->frame) return;
  // Esc, or the pad's B, cancels whichever kind of cell waits; the menus keep them for leaving.
  if (input->GetKeyDown(cs::Bindings::kMenuBackKey) || input->GetPadButtonDown(cs::Bindings::kMenuBackButton))
    return Cancel();
  // Edits a copy, so nothing changes until Bind saves it.
  cs::Bindings b = input->bindings();
  if (waiting_->slot) {
    // Tested before the scan below, which would otherwise bind Backspace like any other key.
    if (input->GetKeyDown(Key::Backspace)) {
      b.SetKey(waiting_->control, *waiting_->slot, std::nullopt);
      return Bind(b);
    }
    // Starts past Unknown; if several keys go down in one frame, the first in enum order wins.
    for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k)
      if (input->GetKeyDown(static_cast<Key>(k))) {
        b.SetKey(waiting_->control, *waiting_->slot, static_cast<Key>(k));
        return Bind(b);
      }
    // While a key is awaited, pad buttons other than the cancel button do nothing.
    return;
  }
  for (int p = 0; p < static_cast<int>(PadButton::Count); ++p)
    if (input->GetPadButtonDown(static_cast<PadButton>(p))) {
      b.SetPad(waiting_->control, static_cast<PadButton>(p));
      return Bind(b);
    }
}

}  // namespace game
