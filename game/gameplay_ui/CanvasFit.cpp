/*
 * Chooses one of three layouts from the window's shape and size, and moves the registered elements
 * to their places in it. Fit runs on Awake and in every LateUpdate: it sets the canvas scaling
 * each time, but calls Apply only when the layout changes. Place records an element's spot for one
 * layout, and applies it at once if that layout is showing.
 */
#include "game/gameplay_ui/CanvasFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
CanvasFit::Placement Current(const cs::RectTransform& rt) {
  const auto* text = rt.gameObject().GetComponent<cs::Text>();
  return {rt.anchorMin,
          rt.pivot,
          rt.anchoredPosition,
          rt.sizeDelta,
          text ? text->fontSize : 0,
          rt.gameObject().transform().localScale.x};
}

// Size, font and hiding are left out on purpose: an element that differs only in those still
// counts as staying put.
bool SameSpot(const CanvasFit::Placement& a, const CanvasFit::Placement& b) {
  return a.anchor == b.anchor && a.pivot == b.pivot && a.position == b.position && a.scale == b.scale;
}
}  // namespace

void CanvasFit::Place(Layout layout, cs::RectTransform* element, const Placement& place) {
  auto it = std::find_if(placed_.begin(), placed_.end(),
                         [element](const Placed& p) { return p.element.get() == element; });
  if (it == placed_.end()) {
    placed_.push_back({element, {}, element->anchorMax});
    it = placed_.end() - 1;
    // The first call takes the element's present state as its landscape place, so it must come
    // before anything else moves the element. The element must not be null.
    it->places[0] = Current(*element);
  }
  const auto i = static_cast<std::size_t>(layout);
  it->places[i] = place;
  it->given[i] = true;
  if (laidOut_ && layout_ == layout) Apply();
}

void CanvasFit::Fit() {
  auto* canvas = GetComponent<cs::Canvas>();
  if (!canvas) return;
  glm::vec2 screen = cs::Canvas::ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const bool upright = portraitWidth > 0.0f && screen.x < screen.y;
  const float shortSide = std::min(screen.x, screen.y) / cs::Canvas::PixelsPerPoint();
  const bool phone = !upright && phoneHeight > 0.0f && shortSide < kPhoneShortSide;
  // Upright, the canvas is portraitWidth units across; on a phone on its side, a layout of the
  // landscape's shape phoneHeight units high fits whole; otherwise the landscape layout does.
  if (upright && portraitHeight <= 0.0f) {
    canvas->referenceResolution = {portraitWidth, kLandscape.x};
    canvas->matchWidthOrHeight = 0.0f;
  } else if (upright) {
    // A shorter screen (9:16) fits the whole height instead, a little smaller.
    canvas->referenceResolution = {portraitWidth, portraitHeight};
    // For a layout of 720 x 1280 (0.5625), a 1080 x 2400 screen (0.45) fits the width, while 1080
    // x 1600 (0.675) fits the height and the canvas becomes 864 units wide.
    canvas->matchWidthOrHeight = screen.x / screen.y < portraitWidth / portraitHeight ? 0.0f : 1.0f;
  } else {
    // A phoneHeight of 480 gives a reference of about 853 x 480, making each unit half as large
    // again.
    canvas->referenceResolution = phone ? kLandscape * (phoneHeight / kLandscape.y) : kLandscape;
    const glm::vec2 reference = canvas->referenceResolution;
    canvas->matchWidthOrHeight = screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
  }
  const Layout layout = upright ? Layout::Portrait : phone ? Layout::Phone : Layout::Landscape;
  if (laidOut_ && layout == layout_) return;
  layout_ = layout;
  laidOut_ = true;
  Apply();
}

void CanvasFit::Apply() {
  const auto i = static_cast<std::size_t>(layout_);
  for (const Placed& p : placed_) {
    auto* rt = p.element.get();
    if (!rt) continue;
    const Placement& own = p.places[0];
    const Placement& to = p.given[i] ? p.places[i] : own;
    // Looks over the portrait and phone places to learn what this element's layouts change, so
    // that Apply leaves alone whatever none of them touches.
    bool stays = true, sized = false, hides = own.hidden;
    for (std::size_t k = 1; k < 3; ++k) {
      stays = stays && (!p.given[k] || SameSpot(p.places[k], own));
      sized = sized || (p.given[k] && p.places[k].fontSize);
      hides = hides || (p.given[k] && p.places[k].hidden);
    }
    if (hides) rt->gameObject().SetActive(!to.hidden);
    rt->sizeDelta = to.size;
    if (auto* text = rt->gameObject().GetComponent<cs::Text>(); text && sized)
      text->fontSize = to.fontSize ? to.fontSize : own.fontSize;
    // One that stays put in every layout keeps the position others gave it (moved clear of a banner).
    if (stays) continue;
    rt->anchorMin = to.anchor;
    // A given place is anchored at a point, so both anchors are equal there; only its own place
    // brings back the anchorMax of a stretched element.
    rt->anchorMax = &to == &own ? p.anchorMax : to.anchor;
    rt->pivot = to.pivot;
    rt->anchoredPosition = to.position;
    rt->gameObject().transform().localScale = glm::vec3(to.scale, to.scale, 1.0f);
  }
}

}  // namespace game
