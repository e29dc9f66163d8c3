#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputCodes.h"

namespace cs {

// The names automation and saved settings use for keys and pad buttons: "Escape", "Return",
// "Space", "Up", "A".."Z", "0".."9", "F1".."F12", "LeftShift", "Comma", "Keypad0"...; "a", "b",
// "x", "y", "start", "back", "lb", "rb", "up", "down", "left", "right", "lt", "rt". Parsing
// ignores case.
std::string KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);
std::string PadButtonName(PadButton button);
std::optional<PadButton> ParsePadButton(std::string_view name);

// What the player reads: the key's caption on a US keyboard ("W", "UP", "ESC", "L-SHIFT", ","),
// for when the front end cannot say what the player's layout prints there; a pad button's
// caption ("A", "START", "D-PAD LEFT", "RT").
std::string UsKeyLabel(Key key);
std::string PadButtonLabel(PadButton button);

}  // namespace cs
