/*
 * Finds a zoom and a place for each stack of cards by trial. LateUpdate takes in outside moves
 * through Collect, gathers the conditions with Read, and stops there if neither changed. Otherwise
 * it places the stacks at the least zoom, counts the clashes, and lets them grow in turns while
 * that count does not rise. Place really moves the elements, and Clashes measures them where they
 * then stand, so a trial that fails has to be undone by placing the stack again.
 */
#include "game/gameplay_ui/HudLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay_ui/CanvasFit.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

namespace {
constexpr float kStep = 0.05f;  // of zoom, between the sizes tried

bool Shown(const cs::RectTransform* rt) {
  return rt && rt->gameObject().activeInHierarchy();
}

// A line that comes and goes keeps its room while its parent is shown.
bool Kept(const cs::RectTransform* rt) {
  const cs::GameObject* parent = rt ? rt->gameObject().parent() : nullptr;
  return parent && parent->activeInHierarchy();
}

bool Inside(const cs::Rect& inner, const cs::Rect& outer) {
  // An edge up to half a canvas unit outside still counts as inside, so rounding is no clash.
  constexpr float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.max().x <= outer.max().x + slack &&
         inner.max().y <= outer.max().y + slack;
}
}  // namespace

// The pointer leads into the stacks vector, so it goes stale once stacks are added or removed.
HudLayout::Stack* HudLayout::StackOf(const cs::GameObject& card) {
  for (Stack& stack : stacks)
    for (const auto& rt : stack.cards)
      if (rt && &rt->gameObject() == &card) return &stack;
  return nullptr;
}

bool HudLayout::Collect() {
  // The working copy is rebuilt only when the number of stacks changes; cards or flags altered
  // later within a stack are not picked up.
  if (laid_.size() != stacks.size()) {
    laid_.clear();
    for (const Stack& stack : stacks) {
      Laid l;
      for (const auto& card : stack.cards) l.cards.push_back({card});
      for (const auto& line : stack.below) l.below.push_back({line});
      l.zooms = stack.zooms;
      l.grows = stack.grows;
      laid_.push_back(std::move(l));
    }
    zooms_.assign(laid_.size(), 1.0f);
  }
  // A position other than the one set here last was written by someone else, and becomes the new
  // base that zooming starts from.
  bool moved = false;
  for (Laid& l : laid_)
    for (auto* elements : {&l.cards, &l.below})
      for (Element& e : *elements)
        if (auto* rt = e.rt.get(); rt && rt->anchoredPosition != e.set) {
          e.base = e.set = rt->anchoredPosition;
          moved = true;
        }
  return moved;
}

HudLayout::Inputs HudLayout::Read(const cs::Canvas& canvas) const {
  Inputs in;
  in.screen = cs::Canvas::ScreenSize();
  in.pointPixels = cs::Canvas::PixelsPerPoint();
  in.textScale = cs::Text::SizeScale();
  const auto* fit = GetComponent<CanvasFit>();
  in.phone = fit && fit->layout() != CanvasFit::Layout::Landscape;
  const float pixels = canvas.scaleFactor();
  if (auto* network = cs::ads::AdNetwork::Current())
    for (const cs::Rect& b : network->BannerScreenRects())
      in.banners.push_back({b.x / pixels, b.y / pixels, b.width / pixels, b.height / pixels});
  // The flags are compared by position, so the order of cards, lines and buttons has to stay the
  // same from frame to frame.
  for (const Laid& l : laid_) {
    for (const Element& e : l.cards) in.shown.push_back(Shown(e.rt.get()));
    for (const Element& e : l.below) in.shown.push_back(Kept(e.rt.get()));
  }
  for (const auto& button : buttons) in.shown.push_back(Shown(button.get()));
  return in;
}

void HudLayout::Place(std::size_t i, float zoom) {
  Laid& l = laid_[i];
  const float z = l.zooms ? zoom : 1.0f;
  zooms_[i] = zoom;
  float bottom = room_.max().y;
  for (Element& e : l.cards)
    if (auto* rt = e.rt.get()) {
      rt->gameObject().transform().localScale = glm::vec3(z, z, 1.0f);
      // The offset grows with the card, so it scales about its anchor: a card 20 units in from the
      // edge sits 30 in at zoom 1.5.
      rt->anchoredPosition = e.set = e.base * z;
      if (Shown(rt)) bottom = std::min(bottom, rt->CanvasRect().y);
    }
  // Right of the page's corner, then down clear of every banner over a card.
  float down = 0.0f, right = 0.0f;
  for (const Element& e : l.cards)
    if (Shown(e.rt.get())) {
      const cs::Rect r = e.rt->CanvasRect();
      // With the corner ending at x 60 and a card starting at 12, the whole stack moves 48 to the
      // right.
      if (r.Overlaps(corner_)) right = std::max(right, corner_.max().x - r.x);
    }
  for (const Element& e : l.cards)
    if (Shown(e.rt.get())) {
      cs::Rect r = e.rt->CanvasRect();
      // The card itself has not moved yet, so the banners are tested against where it will be.
      r.x += right;
      for (const cs::Rect& banner : inputs_.banners) {
        const cs::Rect b = banner.Inflated(margin);
        if (r.Overlaps(b)) down = std::max(down, r.max().y - b.y);
      }
    }
  const glm::vec2 move{right, -down};
  for (Element& e : l.cards)
    if (auto* rt = e.rt.get()) rt->anchoredPosition = e.set = e.set + move;
  // The lines under the cards go down as far as the cards' lowest edge did.
  const glm::vec2 drop{0.0f, bottom - l.bottom};
  for (Element& e : l.below)
    if (auto* rt = e.rt.get()) rt->anchoredPosition = e.set = e.base + move + drop;
}

int HudLayout::Clashes() const {
  std::vector<cs::Rect> taken;
  for (const auto& button : buttons)
    if (Shown(button.get())) taken.push_back(button->CanvasRect());
  int clashes = 0;
  auto count = [&](const cs::RectTransform& rt) {
    const cs::Rect r = rt.CanvasRect();
    clashes += !Inside(r, room_) + r.Overlaps(corner_);
    for (const cs::Rect& banner : inputs_.banners) clashes += r.Overlaps(banner);
    for (const cs::Rect& t : taken) clashes += r.Overlaps(t);
    // Added only after its own test, so an element never meets itself and each pair counts once.
    taken.push_back(r);
  };
  for (const Laid& l : laid_) {
    for (const Element& e : l.cards)
      if (Shown(e.rt.get())) count(*e.rt);
    for (const Element& e : l.below)
      if (Kept(e.rt.get())) count(*e.rt);
  }
  return clashes;
}

void HudLayout::LateUpdate() {
  auto* rt = GetComponent<cs::RectTransform>();
  cs::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || canvas->scaleFactor() <= 0.0f) return;
  const bool moved = Collect();
  Inputs in = Read(*canvas);
  if (!moved && in == inputs_) return;
  inputs_ = std::move(in);
  room_ = canvas->rect();
  // Page points become canvas units by way of pixels: at 3 pixels to a point and 2 to a unit, each
  // point takes 1.5 units.
  const float corner = CanvasFit::kPageCorner * inputs_.pointPixels / canvas->scaleFactor();
  corner_ = {room_.x, room_.max().y - corner, corner, corner};
  const float least = inputs_.phone ? kPhoneZoom : 1.0f;
  // A text scale below 1 does not shrink the cards. On a phone at text scale 1.2 the range is 1.5
  // to 1.8, six steps.
  const float most = least * std::max(1.0f, inputs_.textScale);

  // Where the cards' lowest edges are as designed, for the lines under them.
  for (Laid& l : laid_) {
    l.bottom = room_.max().y;
    for (Element& e : l.cards)
      if (auto* card = e.rt.get()) {
        // Back to the designed size and place first, as CanvasRect would otherwise measure the
        // previous layout.
        card->gameObject().transform().localScale = glm::vec3(1.0f);
        card->anchoredPosition = e.base;
        if (Shown(card)) l.bottom = std::min(l.bottom, card->CanvasRect().y);
      }
  }
  // All from the least zoom up, a step at a time in turns, each stack as long as it runs into
  // nothing it did not at the least.
  for (std::size_t i = 0; i < laid_.size(); ++i) Place(i, least);
  // Overlaps that exist even at the least zoom are accepted as the baseline; without it they would
  // block all growth.
  const int clashes = Clashes();
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < laid_.size(); ++i) {
      const float was = zooms_[i];
      // The small allowance lets the last step through when the added steps land a rounding error
      // above the limit.
      if (!laid_[i].grows || was + kStep > most + 1e-3f) continue;
      Place(i, was + kStep);
      if (Clashes() <= clashes)
        grew = true;
      else
        Place(i, was);
    }
  }
}

}  // namespace game
