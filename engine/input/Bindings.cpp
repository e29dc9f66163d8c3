/*
 * Keeps one entry of two optional keys and a pad button per control, in an array indexed by the
 * enum's value. Reads check the control and slot first, so a bad one gives an empty answer instead
 * of reaching past the array. The setters swap with whichever control holds the new key or button,
 * and SetKey asks KeptForMenus, which compares with Defaults, before handing an old key on.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <utility>

namespace cs {

namespace {

constexpr std::string_view kNames[] = {"accelerate", "brake",  "left",  "right",
                                       "handbrake",  "camera", "pause", "restart"};
// This checks the count, not the order: Name and ParseControl turn a position into a Control, so
// the names must follow the enum.
static_assert(std::size(kNames) == static_cast<std::size_t>(Control::Count));

std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}

bool ValidSlot(Control control, int slot) {
  return control < Control::Count && slot >= 0 && slot < Bindings::kKeySlots;
}

}  // namespace

const Bindings& Bindings::Defaults() {
  // Built on the first call and shared afterwards. It fills the entries directly, because SetKey
  // can come back here through KeptForMenus while the static is still being built.
  static const Bindings defaults = [] {
    struct Row {
      Control control;
      std::optional<Key> first, second;
      PadButton pad;
    };
    constexpr Row kRows[] = {
        {Control::Accelerate, Key::W, Key::Up, PadButton::RightTrigger},
        {Control::Brake, Key::S, Key::Down, PadButton::LeftTrigger},
        {Control::Left, Key::A, Key::Left, PadButton::DPadLeft},
        {Control::Right, Key::D, Key::Right, PadButton::DPadRight},
        {Control::Handbrake, Key::Space, std::nullopt, PadButton::X},
        {Control::Camera, Key::C, std::nullopt, PadButton::Y},
        {Control::Pause, Key::Escape, std::nullopt, PadButton::Start},
        {Control::Restart, Key::R, std::nullopt, PadButton::Back},
    };
    static_assert(std::size(kRows) == static_cast<std::size_t>(Control::Count));
    Bindings b;
    for (const Row& r : kRows) b.entries_[Index(r.control)] = {{r.first, r.second}, r.pad};
    return b;
  }();
  return defaults;
}

std::optional<Key> Bindings::key(Control control, int slot) const {
  if (!ValidSlot(control, slot)) return std::nullopt;
  return entries_[Index(control)].keys[static_cast<std::size_t>(slot)];
}

PadButton Bindings::pad(Control control) const {
  return control < Control::Count ? entries_[Index(control)].pad : PadButton::Count;
}

std::optional<Key> Bindings::firstKey(Control control) const {
  if (auto k = key(control, 0)) return k;
  return key(control, 1);
}

// An empty slot never equals a key, so an unbound slot matches nothing.
bool Bindings::Works(Control control, Key key) const {
  if (control >= Control::Count) return false;
  const auto& keys = entries_[Index(control)].keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Bindings::SetKey(Control control, int slot, std::optional<Key> key) {
  if (!ValidSlot(control, slot)) return;
  std::optional<Key>& cell = entries_[Index(control)].keys[static_cast<std::size_t>(slot)];
  // The old key is still needed here, so the cell is written last. From the defaults, putting A in
  // Accelerate's slot 0 gives Left's slot 0 the W. Putting C in Pause's slot 0 leaves Camera's
  // empty, as Escape is not Camera's default.
  if (key)
    for (std::size_t c = 0; c < entries_.size(); ++c)
      for (std::optional<Key>& other : entries_[c].keys)
        if (&other != &cell && other == key)
          // Esc leaving pause goes back to the menus alone: on another control it would never drive.
          other = cell && KeptForMenus(static_cast<Control>(c), *cell) ? std::nullopt : cell;
  cell = key;
}

void Bindings::SetPad(Control control, PadButton button) {
  if (control >= Control::Count || button >= PadButton::Count) return;
  PadButton& cell = entries_[Index(control)].pad;
  // A pad cell is never empty, so this is a plain swap: giving Handbrake Y from the defaults
  // leaves Camera with X.
  for (Entry& e : entries_)
    if (&e.pad != &cell && e.pad == button) e.pad = cell;
  cell = button;
}

bool Bindings::KeptForMenus(Control control, Key key) {
  return key == kMenuBackKey && !Defaults().Works(control, key);
}

bool Bindings::KeptForMenus(Control control, PadButton button) {
  return button == kMenuBackButton && !Defaults().Works(control, button);
}

std::string_view Bindings::Name(Control control) {
  return control < Control::Count ? kNames[Index(control)] : "unknown";
}

std::optional<Control> Bindings::ParseControl(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Control>(i);
  return std::nullopt;
}

}  // namespace cs
