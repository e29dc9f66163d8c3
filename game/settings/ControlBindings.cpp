/*
 * Moves key and pad bindings between the preferences store, a Bindings value and the running input
 * system. Load starts from the defaults and lays each usable stored cell over them, Apply passes
 * the result on, and Save and Reset change the store first and then the input system. KeyPref and
 * PadPref build the store's key names for reading, writing and deleting alike, so these agree on
 * where a cell lives.
 */
#include "game/settings/ControlBindings.h"

#include <optional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
using cs::Bindings;
using cs::Control;
using cs::PlayerPrefs;

namespace {

// Marks a key slot left empty on purpose, which differs from an absent entry: that one means the
// default.
constexpr const char* kNone = "none";

template <class F>
void EachControl(F f) {
  for (int c = 0; c < static_cast<int>(Control::Count); ++c) f(static_cast<Control>(c));
}

// With no engine or input system running this does nothing, so the store can be changed without
// them.
void ToInput(const Bindings& bindings) {
  if (auto* engine = cs::Engine::Instance())
    if (auto* input = engine->GetSystem<cs::InputSystem>()) input->SetBindings(bindings);
}

// The stored text under `pref`, or nullopt (with the log line) when it is there but not text.
std::optional<std::string> Stored(const std::string& pref, bool& damaged) {
  std::optional<cs::PrefValue> value = PlayerPrefs::Get(pref);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  // An entry of another type has to raise the flag, as nullopt alone would look like an absent
  // entry; Load does the logging.
  damaged = true;
  return std::nullopt;
}

void Damaged(const std::string& pref, const std::string& fallback) {
  cs::Log::Warning("settings: the binding " + pref + " is damaged; using its default, " + fallback);
}

void KeptForMenus(const std::string& pref, const std::string& name, const std::string& fallback) {
  cs::Log::Warning("settings: the binding " + pref + " names " + name +
                   ", which the menus keep for going back; using its default, " + fallback);
}

}  // namespace

// Slots count from 0 in code and from 1 in the store, so slot 1 is written as BindKey2.
std::string ControlBindings::KeyPref(Control control, int slot) {
  return "BindKey" + std::to_string(slot + 1) + "_" + std::string(Bindings::Name(control));
}

std::string ControlBindings::PadPref(Control control) {
  return "BindPad_" + std::string(Bindings::Name(control));
}

Bindings ControlBindings::Load() {
  const Bindings& defaults = Bindings::Defaults();
  Bindings b = defaults;
  // Cell by cell onto the defaults, each through the swap, so a hand-edited store that names one
  // key twice still leaves every key working one control.
  EachControl([&](Control c) {
    for (int slot = 0; slot < Bindings::kKeySlots; ++slot) {
      std::string pref = KeyPref(c, slot);
      bool damaged = false;
      std::optional<std::string> text = Stored(pref, damaged);
      std::optional<cs::Key> key;
      // An empty slot's word skips the parser and leaves key unset without counting as damage, so
      // SetKey below receives an empty optional.
      if (text && *text != kNone) {
        key = cs::ParseKey(*text);
        damaged = !key;
      }
      std::optional<cs::Key> fallback = defaults.key(c, slot);
      std::string fallbackName = fallback ? cs::KeyName(*fallback) : kNone;
      bool kept = key && Bindings::KeptForMenus(c, *key);
      if (damaged) Damaged(pref, fallbackName);
      if (kept) KeptForMenus(pref, cs::KeyName(*key), fallbackName);
      // Absent, damaged and menu-kept entries are passed over, so the cell keeps what b holds: its
      // default, unless a swap for another cell moved it.
      if (text && !damaged && !kept) b.SetKey(c, slot, key);
    }
    std::string pref = PadPref(c);
    bool damaged = false;
    std::optional<std::string> text = Stored(pref, damaged);
    std::string fallbackName = cs::PadButtonName(defaults.pad(c));
    std::optional<cs::PadButton> button;
    if (text) button = cs::ParsePadButton(*text);
    if (text && !button) damaged = true;
    if (damaged) Damaged(pref, fallbackName);
    // This ends the work for one control only, as it leaves the lambda and not Load; the pad cell
    // stays as b has it.
    if (!button) return;
    // g++ 12 wrongly thinks an optional's value may be unset past the check: take it out once.
    const cs::PadButton pad = button.value();
    if (Bindings::KeptForMenus(c, pad))
      KeptForMenus(pref, cs::PadButtonName(pad), fallbackName);
    else
      b.SetPad(c, pad);
  });
  return b;
}

void ControlBindings::Save(const Bindings& bindings) {
  EachControl([&](Control c) {
    for (int slot = 0; slot < Bindings::kKeySlots; ++slot) {
      std::optional<cs::Key> key = bindings.key(c, slot);
      PlayerPrefs::SetString(KeyPref(c, slot), key ? cs::KeyName(*key) : kNone);
    }
    PlayerPrefs::SetString(PadPref(c), cs::PadButtonName(bindings.pad(c)));
  });
  ToInput(bindings);
}

// Entries are deleted, not overwritten with the defaults, so a later Load follows whatever
// Defaults returns then.
void ControlBindings::Reset() {
  EachControl([](Control c) {
    for (int slot = 0; slot < Bindings::kKeySlots; ++slot) PlayerPrefs::DeleteKey(KeyPref(c, slot));
    PlayerPrefs::DeleteKey(PadPref(c));
  });
  ToInput(Bindings::Defaults());
}

void ControlBindings::Apply() {
  ToInput(Load());
}

}  // namespace game
