/*
 * Translates keys and pad buttons to stable names, back from those names, and to captions for the
 * player. Keys with irregular text come from a table, while letters, digits, function keys and
 * keypad digits are computed from their position in the Key enum. Parsing a key tries the output
 * of KeyName for each key, so the two directions can't drift apart.
 */
#include "engine/input/InputNames.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace cs {

namespace {

struct NamedKey {
  Key key;
  const char* name;   // automation's and the store's
  const char* label;  // the player's, on a US keyboard
};

// Searched by key, so the order is free. A key missing both here and from the computed ranges is
// named "Unknown", labelled "?" and can't be parsed.
constexpr NamedKey kNamedKeys[] = {
    {Key::Escape, "Escape", "ESC"},
    {Key::Return, "Return", "RETURN"},
    {Key::Space, "Space", "SPACE"},
    {Key::Backspace, "Backspace", "BACKSPACE"},
    {Key::Tab, "Tab", "TAB"},
    {Key::Up, "Up", "UP"},
    {Key::Down, "Down", "DOWN"},
    {Key::Left, "Left", "LEFT"},
    {Key::Right, "Right", "RIGHT"},
    {Key::LeftShift, "LeftShift", "L-SHIFT"},
    {Key::RightShift, "RightShift", "R-SHIFT"},
    {Key::LeftCtrl, "LeftCtrl", "L-CTRL"},
    {Key::RightCtrl, "RightCtrl", "R-CTRL"},
    {Key::LeftAlt, "LeftAlt", "L-ALT"},
    {Key::RightAlt, "RightAlt", "R-ALT"},
    {Key::Minus, "Minus", "-"},
    {Key::Equals, "Equals", "="},
    {Key::LeftBracket, "LeftBracket", "["},
    {Key::RightBracket, "RightBracket", "]"},
    {Key::Backslash, "Backslash", "\\"},
    {Key::Semicolon, "Semicolon", ";"},
    {Key::Apostrophe, "Apostrophe", "'"},
    {Key::Grave, "Grave", "`"},
    {Key::Comma, "Comma", ","},
    {Key::Period, "Period", "."},
    {Key::Slash, "Slash", "/"},
    {Key::Insert, "Insert", "INSERT"},
    {Key::Delete, "Delete", "DELETE"},
    {Key::Home, "Home", "HOME"},
    {Key::End, "End", "END"},
    {Key::PageUp, "PageUp", "PAGE UP"},
    {Key::PageDown, "PageDown", "PAGE DOWN"},
    {Key::KeypadPlus, "KeypadPlus", "KEYPAD +"},
    {Key::KeypadMinus, "KeypadMinus", "KEYPAD -"},
    {Key::KeypadMultiply, "KeypadMultiply", "KEYPAD *"},
    {Key::KeypadDivide, "KeypadDivide", "KEYPAD /"},
    {Key::KeypadPeriod, "KeypadPeriod", "KEYPAD ."},
};

struct NamedButton {
  const char* name;
  const char* label;
};

// Indexed by the PadButton value, so rows must follow the enum's order; the assert below catches a
// wrong count but not two swapped rows.
constexpr NamedButton kPadNames[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"start", "START"},
    {"back", "BACK"},
    {"lb", "LB"},
    {"rb", "RB"},
    {"up", "D-PAD UP"},
    {"down", "D-PAD DOWN"},
    {"left", "D-PAD LEFT"},
    {"right", "D-PAD RIGHT"},
    {"lt", "LT"},
    {"rt", "RT"},
};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));

bool SameText(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, which a plain char above 127
           // can be, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Gives a key's place within its run. This and the range tests below need each run in Key to stay
// unbroken and in order.
int Offset(Key key, Key first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

const NamedKey* Named(Key key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return &k;
  return nullptr;
}

// The keys whose name and label are one and the same: letters, digits and function keys.
std::string Plain(Key key) {
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + Offset(key, Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    return std::string(1, static_cast<char>('0' + Offset(key, Key::Digit0)));
  // The offset counts from 0 and the names from 1, so F12 has offset 11 and gives "F12".
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(Offset(key, Key::F1) + 1);
  // Empty tells the caller that the key is in none of these runs; each caller picks its own
  // fallback.
  return {};
}

}  // namespace

std::string KeyName(Key key) {
  if (const NamedKey* k = Named(key)) return k->name;
  // Handled apart from Plain because name and label differ: Keypad7 is "Keypad7" here and "KEYPAD
  // 7" in UsKeyLabel.
  if (key >= Key::Keypad0 && key <= Key::Keypad9) return "Keypad" + std::to_string(Offset(key, Key::Keypad0));
  std::string plain = Plain(key);
  return plain.empty() ? "Unknown" : plain;
}

std::optional<Key> ParseKey(std::string_view name) {
  // Starts after Unknown, so the text "Unknown" yields nothing rather than a key. Each step builds
  // a string, which suits loading settings better than per-frame use.
  for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k)
    if (SameText(KeyName(static_cast<Key>(k)), name)) return static_cast<Key>(k);
  return std::nullopt;
}

std::string UsKeyLabel(Key key) {
  if (const NamedKey* k = Named(key)) return k->label;
  if (key >= Key::Keypad0 && key <= Key::Keypad9)
    return "KEYPAD " + std::to_string(Offset(key, Key::Keypad0));
  std::string plain = Plain(key);
  return plain.empty() ? "?" : plain;
}

std::string PadButtonName(PadButton button) {
  auto i = static_cast<std::size_t>(button);
  // Count and anything beyond it fall outside the table and get the fallback text.
  return i < std::size(kPadNames) ? kPadNames[i].name : "unknown";
}

std::string PadButtonLabel(PadButton button) {
  auto i = static_cast<std::size_t>(button);
  return i < std::size(kPadNames) ? kPadNames[i].label : "?";
}

std::optional<PadButton> ParsePadButton(std::string_view name) {
  // Only names are matched, not captions: "LB" finds row 6, LeftShoulder, but "D-PAD UP" finds
  // nothing.
  for (std::size_t i = 0; i < std::size(kPadNames); ++i)
    if (SameText(kPadNames[i].name, name)) return static_cast<PadButton>(i);
  return std::nullopt;
}

}  // namespace cs
