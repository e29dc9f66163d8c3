/*
 * Writes the line of grade thresholds once, from the clock limit the session holds when Start
 * runs, and hides its own object once the race is under way. Outside a normal-mode level it hides
 * at once.
 */
#include "game/gameplay_ui/GradeGoals.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/Grade.h"
#include "game/common/UiRefs.h"
#include "game/session/GameManager.h"

namespace game {

namespace {
std::string Stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\u2605";
  return s;
}
// Whole seconds, rounded up so that leaving what it says always earns the grade.
std::string Clock(float seconds) {
  int s = static_cast<int>(std::ceil(seconds));
  char text[16];
  // A share of 64.2 seconds becomes 65 and reads 01:05.
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}
}  // namespace

std::string GradeGoals::Goals(float limit) {
  return Stars(Grade::kTop) + " " + Clock(limit * Grade::kTopShare) + " LEFT    " + Stars(Grade::kMiddle) +
         " " + Clock(limit * Grade::kMiddleShare) + " LEFT    " + Stars(Grade::kLow) + " IN TIME";
}

void GradeGoals::Start() {
  auto* gm = GameManager::instance;
  bool shown = gm && gm->ModeName == GameMode::Normal && gm->currlevel;
  // The limit has to be set by now, since the text is not worked out again.
  if (shown) SetLabel(goalsText, Goals(gm->clock.limit));
  if (!shown) gameObject().SetActive(false);
}

void GradeGoals::Update() {
  auto* gm = GameManager::instance;
  if (gm && gm->isGameStarted) gameObject().SetActive(false);
}

}  // namespace game
