#pragma once
#include <vector>

namespace game {

// How large the game's words are drawn: 100, 125 or 150 percent of their designed size, stored as
// the preference "TextSize" (absent or any other value means 100). Labels grow within their cards,
// wrapping onto more lines, and the cards grow with them.
class TextSize {
 public:
  TextSize() = delete;

  static constexpr const char* pref = "TextSize";
  static const std::vector<int>& Options();

  // The stored size in percent, one of Options().
  static int Percent();
  // One of Options() up (+1) or down (-1) from the stored one, kept within them; stored and applied.
  static void Step(int direction);
  // Every label from now on is drawn at the stored size.
  static void Apply();
};

}  // namespace game
