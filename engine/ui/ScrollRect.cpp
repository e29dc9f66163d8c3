#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cs {

namespace {

// Converts a movement in canvas units to the content's anchoredPosition units, undoing the
// scales and rotations above the content.
glm::vec2 CanvasToParentDelta(const RectTransform& content, glm::vec2 canvasDelta) {
  glm::mat3 m(1.0f);
  for (GameObject* o = content.gameObject().parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) break;
    if (auto* rt = o->GetComponent<RectTransform>()) {
      m = rt->LocalToCanvas();
      break;
    }
  }
  glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
  if (std::abs(glm::determinant(linear)) < 1e-12f) return glm::vec2(0.0f);
  return glm::inverse(linear) * canvasDelta;
}

}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
  auto* rt = GetComponent<RectTransform>();
  if (!content || !rt) return glm::vec2(0.0f);
  Rect v = rt->CanvasRect(), c = content->CanvasRect();
  glm::vec2 out(0.0f);
  for (int i = 0; i < 2; ++i) {
    float room = c.size()[i] - v.size()[i];
    if (room > 0.0f) out[i] = (v.min()[i] - c.min()[i]) / room;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  auto* rt = GetComponent<RectTransform>();
  if (!content || !rt) return;
  Rect v = rt->CanvasRect(), c = content->CanvasRect();
  glm::vec2 offset(0.0f);
  for (int i = 0; i < 2; ++i) {
    float room = c.size()[i] - v.size()[i];
    if (room > 0.0f) offset[i] = (v.min()[i] - position[i] * room) - c.min()[i];
  }
  SetContentPosition(content->anchoredPosition + CanvasToParentDelta(*content, offset));
}

glm::vec2 ScrollRect::ClampOffset(glm::vec2 position) const {
  // How far (in canvas units) the content at `position` must move back to cover the viewport, or,
  // when smaller than the viewport, to stay inside it.
  auto* rt = GetComponent<RectTransform>();
  glm::vec2 saved = content->anchoredPosition;
  content->anchoredPosition = position;
  Rect v = rt->CanvasRect(), c = content->CanvasRect();
  content->anchoredPosition = saved;
  glm::vec2 offset(0.0f);
  for (int i = 0; i < 2; ++i) {
    float cMin = c.min()[i], cMax = c.max()[i], vMin = v.min()[i], vMax = v.max()[i];
    bool larger = c.size()[i] >= v.size()[i];
    if (larger ? cMin > vMin : cMin < vMin)
      offset[i] = vMin - cMin;
    else if (larger ? cMax < vMax : cMax > vMax)
      offset[i] = vMax - cMax;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  if (!content) return;
  glm::vec2 old = content->anchoredPosition;
  if (!horizontal) position.x = old.x;
  if (!vertical) position.y = old.y;
  if (movementType == MovementType::Clamped && GetComponent<RectTransform>()) {
    glm::vec2 offset = CanvasToParentDelta(*content, ClampOffset(position));
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
    position += offset;
  }
  if (position == old) return;
  content->anchoredPosition = position;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // From where the press began, not where the drag threshold was crossed, so the content stays
  // under the finger.
  pointerStart_ = e.pressPosition;
  contentStart_ = content->anchoredPosition;
  previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  SetContentPosition(contentStart_ + CanvasToParentDelta(*content, e.position - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  // UI movement runs on real time, so scroll views still work while the game is paused.
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  glm::vec2 pos = content->anchoredPosition;
  if (dragging_) {
    if (inertia) velocity_ = glm::mix(velocity_, (pos - previousPosition_) / dt, std::min(dt * 10.0f, 1.0f));
  } else if (inertia && velocity_ != glm::vec2(0.0f)) {
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
    SetContentPosition(pos + velocity_ * dt);
  } else {
    velocity_ = glm::vec2(0.0f);
  }
  previousPosition_ = content->anchoredPosition;
}

}  // namespace cs
