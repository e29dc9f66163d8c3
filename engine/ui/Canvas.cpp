/*
 * Holds the window size that canvases share, converts between window pixels and canvas units, and
 * walks UI trees in drawing order. Scale, size and both conversions are worked out from the
 * current window size at each call, so a resize needs no further update. EventSystem hit-tests
 * through the same walk and canvas order, so changing either also changes which object takes a
 * press.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace cs {

namespace {

glm::vec2 screenSize{1280.0f, 720.0f};
float pixelsPerPoint = 1.0f;

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  return a ? a->Intersection(b) : b;
}

// The clip is passed by value, so a mask narrows its own subtree and leaves siblings alone. An
// object's graphics are visited before its mask is applied, so a RectMask clips the children but
// not its own object.
void Walk(GameObject& o, std::optional<Rect> clip, const std::function<void(Graphic&, const Rect*)>& visit) {
  if (!o.activeInHierarchy() || o.IsDestroyPending()) return;
  for (auto& c : o.components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsAlive() && g->enabled())
      visit(*g, clip ? &*clip : nullptr);
  if (auto* m = o.GetComponent<RectMask>(); m && m->enabled())
    if (auto* rt = o.GetComponent<RectTransform>()) clip = Intersect(clip, rt->CanvasRect());
  for (auto& ch : o.children()) Walk(*ch, clip, visit);
}

}  // namespace

void Canvas::SetScreenSize(int width, int height) {
  // At least one pixel each way, since scaleFactor takes logarithms of these sizes.
  screenSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

glm::vec2 Canvas::ScreenSize() {
  return screenSize;
}

void Canvas::SetPixelsPerPoint(float ratio) {
  pixelsPerPoint = ratio > 0.0f ? ratio : 1.0f;
}

float Canvas::PixelsPerPoint() {
  return pixelsPerPoint;
}

float Canvas::scaleFactor() const {
  // Mixing in log space keeps the scale the same when width and height change by inverse factors.
  float w = std::log2(screenSize.x / referenceResolution.x);
  float h = std::log2(screenSize.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2560 x 720 window against 1280 x 720 gives w = 1 and h = 0; with m = 0.5 the scale is 2^0.5,
  // about 1.41.
  return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
  return screenSize / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  // In a window 1440 pixels high at scale 2, (100, 40) flips to (100, 1400) and becomes (50, 700).
  return glm::vec2(screen.x, screenSize.y - screen.y) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
  glm::vec2 s = canvas * scaleFactor();
  return {s.x, screenSize.y - s.y};
}

void Canvas::ForEachGraphicInDrawOrder(const std::function<void(Graphic&, const Rect* clip)>& visit) const {
  if (!isActiveAndEnabled()) return;
  Walk(gameObject(), std::nullopt, visit);
}

std::vector<Canvas*> Canvas::ActiveCanvasesInDrawOrder() {
  auto* engine = Engine::Instance();
  if (!engine) return {};
  std::vector<Canvas*> all = engine->FindObjectsOfType<Canvas>();
  // A canvas inside another canvas is drawn with its parent's tree, not again on its own.
  std::erase_if(all, [](Canvas* c) {
    GameObject* p = c->gameObject().parent();
    return p && p->GetComponentInParent<Canvas>();
  });
  std::stable_sort(all.begin(), all.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

}  // namespace cs
