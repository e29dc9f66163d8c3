#include "game/gameplay_ui/CanvasFit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
CanvasFit::Placement Current(const cs::RectTransform& rt) {
  return {rt.anchorMin, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}
}  // namespace

void CanvasFit::PlaceInPortrait(cs::RectTransform* element, const Placement& portrait) {
  placed_.push_back({element, Current(*element), portrait});
  if (portrait_ == 1) Apply();
}

void CanvasFit::Fit() {
  auto* canvas = GetComponent<cs::Canvas>();
  if (!canvas) return;
  glm::vec2 screen = cs::Canvas::ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  bool upright = portraitWidth > 0.0f && screen.x < screen.y;
  // Upright, the canvas is portraitWidth units across; otherwise the landscape layout fits whole.
  canvas->referenceResolution = upright ? glm::vec2(portraitWidth, kLandscape.x) : kLandscape;
  glm::vec2 reference = canvas->referenceResolution;
  bool narrower = screen.x / screen.y < reference.x / reference.y;
  canvas->matchWidthOrHeight = upright || narrower ? 0.0f : 1.0f;
  if (int shape = upright; shape != portrait_) {
    portrait_ = shape;
    Apply();
  }
}

void CanvasFit::Apply() {
  for (const Placed& p : placed_) {
    auto* rt = p.element.get();
    if (!rt) continue;
    const Placement& to = portrait_ == 1 ? p.portrait : p.landscape;
    rt->sizeDelta = to.size;
    // One that stays put keeps the position others gave it (moved clear of a banner).
    if (p.portrait.anchor == p.landscape.anchor && p.portrait.pivot == p.landscape.pivot &&
        p.portrait.position == p.landscape.position)
      continue;
    rt->anchorMin = rt->anchorMax = to.anchor;
    rt->pivot = to.pivot;
    rt->anchoredPosition = to.position;
  }
}

}  // namespace game
