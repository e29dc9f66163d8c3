#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputCodes.h"

namespace cs {

// The names automation and saved settings use for keys and pad buttons: "Escape", "Return",
// "Space", "Up", "A".."Z", "0".."9", "F1".."F12"; "a", "b", "x", "y", "start", "back", "lb", "rb",
// "up", "down", "left", "right". Parsing ignores case.
std::string KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);
std::string PadButtonName(PadButton button);
std::optional<PadButton> ParsePadButton(std::string_view name);

}  // namespace cs
