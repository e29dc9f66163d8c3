/*
 * Narrows the canvas bounds each frame by the cards shown along three edges and passes the outcome
 * to the chase camera. Without a session camera or a canvas it does nothing.
 */
#include "game/gameplay_ui/HudFreeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"

namespace game {

void HudFreeArea::LateUpdate() {
  auto* gm = GameManager::instance;
  auto* rt = GetComponent<cs::RectTransform>();
  cs::Canvas* canvas = rt ? rt->canvas() : nullptr;
  cs::ChaseCamera* camera = gm ? gm->cam.get() : nullptr;
  if (!camera || !canvas) return;
  // Set anew each frame, so the bay goes back to null once the mode or level no longer offers one.
  camera->alsoFrame = gm->ModeName == GameMode::Normal && gm->currlevel ? gm->currlevel->endingPos : nullptr;
  cs::Rect whole = canvas->rect();
  // An empty canvas would mean dividing by zero below.
  if (whole.width <= 0.0f || whole.height <= 0.0f) return;
  float lo = whole.y, hi = whole.max().y, from = whole.x;
  auto shown = [](const cs::Ref<cs::RectTransform>& card) {
    return card && card->gameObject().activeInHierarchy();
  };
  // The card reaching furthest in decides: lower edges at 900 and 860 with a margin of 12 give
  // 848.
  for (auto& card : top)
    if (shown(card)) hi = std::min(hi, card->CanvasRect().y - margin);
  for (auto& card : bottom)
    if (shown(card)) lo = std::max(lo, card->CanvasRect().max().y + margin);
  for (auto& card : left)
    if (shown(card)) from = std::max(from, card->CanvasRect().max().x + margin);
  camera->freeArea = {(from - whole.x) / whole.width, (lo - whole.y) / whole.height,
                      1.0f - from / whole.width, (hi - whole.y) / whole.height};
}

}  // namespace game
