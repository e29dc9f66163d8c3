#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/input/InputCodes.h"

namespace cs {

// Which keys and pad button work each control. A control has two key slots (WASD and the arrows
// both drive out of the box; a slot may be empty) and one pad button. A key or a button works one
// control only, so binding one that another control holds swaps the two. Whatever the bindings,
// the left stick steers and the menus keep their own keys (arrows, Return, Space, Esc; d-pad,
// A, B, Start).
class Bindings {
 public:
  static constexpr int kKeySlots = 2;

  // WASD and the arrows, Space, C, Esc, R; the triggers, the d-pad, X, Y, Start, Back.
  static const Bindings& Defaults();

  std::optional<Key> key(Control control, int slot) const;
  PadButton pad(Control control) const;
  // The first key of the control, for hints: slot 0, else slot 1.
  std::optional<Key> firstKey(Control control) const;

  // Binds `key` to `slot` of `control`, or empties the slot; the control that held the key gets
  // this slot's old key in its place (or an empty slot, when that key is one the menus keep).
  void SetKey(Control control, int slot, std::optional<Key> key);
  void SetPad(Control control, PadButton button);

  bool Works(Control control, Key key) const;
  bool Works(Control control, PadButton button) const { return pad(control) == button; }

  bool operator==(const Bindings&) const = default;

  // The menus keep these for going back (Esc also pauses a race): a stored binding that gives one
  // to a control whose default it is not is refused, as the controls screen never offers them.
  static constexpr Key kMenuBackKey = Key::Escape;
  static constexpr PadButton kMenuBackButton = PadButton::B;
  static bool KeptForMenus(Control control, Key key);
  static bool KeptForMenus(Control control, PadButton button);

  // "accelerate", "brake", "left", "right", "handbrake", "camera", "pause", "restart".
  static std::string_view Name(Control control);
  static std::optional<Control> ParseControl(std::string_view name);

 private:
  struct Entry {
    std::array<std::optional<Key>, kKeySlots> keys;
    PadButton pad = PadButton::A;
    bool operator==(const Entry&) const = default;
  };
  std::array<Entry, static_cast<std::size_t>(Control::Count)> entries_{};
};

}  // namespace cs
