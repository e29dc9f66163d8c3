#include "engine/input/InputNames.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace cs {

namespace {

constexpr std::pair<Key, const char*> kNamedKeys[] = {
    {Key::Escape, "Escape"},       {Key::Return, "Return"}, {Key::Space, "Space"},
    {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},       {Key::Up, "Up"},
    {Key::Down, "Down"},           {Key::Left, "Left"},     {Key::Right, "Right"},
};

constexpr const char* kPadNames[] = {"a",  "b",  "x",  "y",    "start", "back",
                                     "lb", "rb", "up", "down", "left",  "right"};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int Offset(Key key, Key first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

}  // namespace

std::string KeyName(Key key) {
  for (auto [k, name] : kNamedKeys)
    if (k == key) return name;
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + Offset(key, Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    return std::string(1, static_cast<char>('0' + Offset(key, Key::Digit0)));
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(Offset(key, Key::F1) + 1);
  return "Unknown";
}

std::optional<Key> ParseKey(std::string_view name) {
  for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k)
    if (SameText(KeyName(static_cast<Key>(k)), name)) return static_cast<Key>(k);
  return std::nullopt;
}

std::string PadButtonName(PadButton button) {
  auto i = static_cast<std::size_t>(button);
  return i < std::size(kPadNames) ? kPadNames[i] : "unknown";
}

std::optional<PadButton> ParsePadButton(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPadNames); ++i)
    if (SameText(kPadNames[i], name)) return static_cast<PadButton>(i);
  return std::nullopt;
}

}  // namespace cs
