#pragma once
#include <string>

#include "engine/input/Bindings.h"

namespace game {

// The player's key and pad bindings in the preferences store, one key per control, slot and
// device: "BindKey1_accelerate", "BindKey2_accelerate" (the second key) and "BindPad_accelerate",
// and so on for every control Bindings names. Values are the key and button names automation
// uses ("W", "Up", "rt"), "none" for an empty key slot. An absent key means the default.
class ControlBindings {
 public:
  ControlBindings() = delete;

  // The stored bindings over the defaults. A damaged value (not a string, or no key or button of
  // that name), or one the menus keep (Bindings::KeptForMenus), reads as that cell's default, with
  // one log line naming the store's key.
  static cs::Bindings Load();
  // Stores every cell and hands the bindings to the running input system.
  static void Save(const cs::Bindings& bindings);
  // Forgets the stored cells: the defaults again, in the store and the input system.
  static void Reset();
  // The stored bindings to the running input system, at start.
  static void Apply();

  static std::string KeyPref(cs::Control control, int slot);
  static std::string PadPref(cs::Control control);
};

}  // namespace game
