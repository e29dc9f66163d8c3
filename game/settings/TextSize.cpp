/*
 * Steps by position in a fixed list of percentages, not by amount, and hands the text system a
 * factor, 1.25 for 125.
 */
#include "game/settings/TextSize.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace game {

const std::vector<int>& TextSize::Options() {
  static const std::vector<int> options = {100, 125, 150};
  return options;
}

int TextSize::Percent() {
  const int stored = cs::PlayerPrefs::GetInt(pref, 100);
  const auto& o = Options();
  return std::find(o.begin(), o.end(), stored) != o.end() ? stored : o.front();
}

void TextSize::Step(int direction) {
  const auto& o = Options();
  // Percent() gives a member of the list, so the search succeeds. From 150, a step of +1 gives
  // position 3, clamped to 2.
  const auto at = std::find(o.begin(), o.end(), Percent()) - o.begin();
  const auto to = std::clamp<std::ptrdiff_t>(at + direction, 0, static_cast<std::ptrdiff_t>(o.size()) - 1);
  cs::PlayerPrefs::SetInt(pref, o[static_cast<std::size_t>(to)]);
  Apply();
}

void TextSize::Apply() {
  cs::Text::SetSizeScale(static_cast<float>(Percent()) / 100.0f);
}

}  // namespace game
