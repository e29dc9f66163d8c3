/*
 * Each late update puts the element back at its own place, measures it there, and then works out
 * one shift and scale from the banners' rectangles. Start records the own positions first, and
 * LateUpdate does nothing before that. Base positions and last placed positions are kept apart, so
 * a move made by other code can be told from one made here.
 */
#include "game/common/BannerClearance.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

std::vector<glm::vec2> BannerClearance::Positions() {
  std::vector<glm::vec2> at;
  if (auto* rt = GetComponent<cs::RectTransform>()) at.push_back(rt->anchoredPosition);
  // An empty follower still takes a slot, so indices match between the lists.
  for (auto& f : followers) at.push_back(f ? f->anchoredPosition : glm::vec2(0.0f));
  return at;
}

void BannerClearance::Start() {
  base_ = placed_ = Positions();
  started_ = true;
}

void BannerClearance::Apply(float shift, float scale) {
  shift_ = shift;
  transform().localScale = glm::vec3(scale, scale, 1.0f);
  std::size_t i = 0;
  if (auto* rt = GetComponent<cs::RectTransform>()) rt->anchoredPosition = base_[i] - glm::vec2(0.0f, shift);
  for (auto& f : followers)
    if (++i < base_.size() && f) f->anchoredPosition = base_[i] - glm::vec2(0.0f, shift);
  placed_ = Positions();
}

float BannerClearance::Whole(const cs::Canvas& canvas, const cs::Rect& own) const {
  if (!fits || own.width <= 0.0f || own.height <= 0.0f) return 1.0f;
  const cs::Rect room = canvas.rect();
  const float fit =
      std::min((room.width - 2.0f * margin) / own.width, (room.height - 2.0f * margin) / own.height);
  // Text size can enlarge but not shrink: with a fit of 1.3, a text scale of 1.5 gives 1.3 and one
  // of 0.8 gives 1.
  return std::min(fit, std::max(1.0f, cs::Text::SizeScale()));
}

void BannerClearance::LateUpdate() {
  auto* rt = GetComponent<cs::RectTransform>();
  cs::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!started_ || !canvas || base_.empty()) return;
  // What a layout moved since (a phone turned) has a new place of its own to keep clear from.
  const std::vector<glm::vec2> now = Positions();
  for (std::size_t i = 0; i < now.size() && i < placed_.size() && i < base_.size(); ++i)
    if (now[i] != placed_[i]) base_[i] = now[i];
  // Measuring with last frame's shift still applied would make the element look clear and jump
  // back.
  Apply(0.0f);
  cs::Rect own = rt->CanvasRect();
  const float whole = Whole(*canvas, own);
  if (whole != 1.0f) {
    Apply(0.0f, whole);
    own = rt->CanvasRect();
  }
  auto* network = cs::ads::AdNetwork::Current();
  if (!network) return;
  float pixels = canvas->scaleFactor();
  float shift = 0.0f;
  for (const cs::Rect& banner : network->BannerScreenRects()) {
    glm::vec2 lo = banner.min() / pixels - margin, hi = banner.max() / pixels + margin;
    bool across = own.x < hi.x && own.max().x > lo.x;
    bool below = own.max().y > lo.y && own.y < hi.y;
    if (across && below) shift = std::max(shift, own.max().y - lo.y);
  }
  if (shift <= 0.0f) return;
  float floor = canvas->rect().y + margin, ceiling = own.max().y - shift;
  // Example: a card from 20 to 420 needing a shift of 120, with the floor at 8, has its ceiling at
  // 300. It moves down 66, to centre 154, and scales by 292/400 = 0.73.
  if (fits && own.y - shift < floor && own.height > 0.0f) {
    // Scaled about its centre, which goes to the middle of the room left.
    Apply(own.center().y - (floor + ceiling) * 0.5f, whole * (ceiling - floor) / own.height);
    return;
  }
  Apply(shift, whole);
}

}  // namespace game
