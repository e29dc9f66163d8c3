/*
 * Closes the gaps that hidden rows leave in a card. Start records the designed height of each
 * part, and LateUpdate works from those records each frame, so the shifts never add up. Rows have
 * to be added before Start, or their parts have no recorded height and are not moved.
 */
#include "game/gameplay_ui/CardFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CardFit::AddRow(std::vector<cs::GameObject*> parts, float top, float bottom) {
  Row row;
  row.parts.assign(parts.begin(), parts.end());
  row.top = top;
  row.bottom = bottom;
  rows_.push_back(std::move(row));
}

void CardFit::Start() {
  for (Row& row : rows_) {
    row.designedY.clear();
    for (auto& part : row.parts) {
      auto* rt = part ? part->GetComponent<cs::RectTransform>() : nullptr;
      // A missing part still gets an entry, which keeps both lists in step by index.
      row.designedY.push_back(rt ? rt->anchoredPosition.y : 0.0f);
    }
  }
}

void CardFit::LateUpdate() {
  auto* card = GetComponent<cs::RectTransform>();
  if (!card || rows_.empty()) return;
  float removed = 0.0f, lastBottom = 0.0f;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    bool shown = false;
    for (auto& part : row.parts) shown = shown || (part && part->activeSelf());
    if (!shown) {
      // Measured from top to top: with tops at 100 and 180, hiding the first row lifts the next by
      // 80.
      if (i + 1 < rows_.size()) removed += rows_[i + 1].top - row.top;
      continue;
    }
    for (std::size_t p = 0; p < row.parts.size() && p < row.designedY.size(); ++p)
      if (auto* rt = row.parts[p] ? row.parts[p]->GetComponent<cs::RectTransform>() : nullptr)
        rt->anchoredPosition.y = row.designedY[p] + removed;
    lastBottom = row.bottom - removed;
  }
  card->sizeDelta.y = lastBottom + gap + bottomReach;
}

}  // namespace game
