#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"

namespace cs {

class RectTransform;

// A scroll view: dragging on it moves `content` (a child RectTransform) along the allowed axes.
// The view's own rectangle is the viewport. Other components on the same object (a pager) get the
// same drag events through their own handlers.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = false;
  float decelerationRate = 0.135f;   // fraction of the speed left after a second of gliding
  Signal<glm::vec2> onValueChanged;  // normalizedPosition after a move

  // 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  glm::vec2 velocity() const { return velocity_; }  // content units per second, while gliding
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  void SetContentPosition(glm::vec2 position);
  glm::vec2 ClampOffset(glm::vec2 position) const;

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

}  // namespace cs
