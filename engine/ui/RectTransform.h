#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace cs {

class Canvas;

// The layout of a UI element inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the pivot is a fraction of the element's own; anchoredPosition places the
// pivot relative to the anchor point, and sizeDelta is the size beyond the anchors' span.
// Position comes from anchoredPosition only (the Transform's localPosition is not used); the
// Transform's localScale and localRotation (about z) turn and scale the element about its pivot,
// so scale tweens show on screen.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // Creates a UI object under `parent` (a canvas or another UI object) with a RectTransform.
  static RectTransform* Create(std::string name, GameObject* parent);

  // The element's rectangle in its own space, before its scale and rotation: the same space as
  // the parent's rectangle. Objects without a RectTransform between UI objects are passed through.
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // From the element's own space to canvas coordinates, with every scale and rotation applied.
  glm::mat3 LocalToCanvas() const;
  // The four corners in canvas coordinates: lower-left, lower-right, upper-right, upper-left.
  std::array<glm::vec2, 4> CanvasCorners() const;
  // The bounding box of the corners in canvas coordinates (origin lower-left, y up).
  Rect CanvasRect() const;
  glm::vec2 CanvasCenter() const;
  bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

  // The rectangle as a pointer sees it, worked out once to test many points.
  struct HitArea {
    Rect rect;          // own space
    glm::mat3 toLocal;  // canvas -> own space
    bool collapsed;     // a scale of 0 on an axis: nothing can hit it
    bool Contains(glm::vec2 canvasPoint) const;
  };
  HitArea ComputeHitArea() const;

  // Keeps the anchors and the pivot, and changes sizeDelta so the rectangle gets that size.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(glm::vec2 size);
  // Anchors to all four corners of the parent: the element fills it, inset by nothing.
  void Stretch();

  // The canvas this element belongs to: the nearest Canvas up the hierarchy (null when none).
  Canvas* canvas() const;

 private:
  struct Layout {
    Rect rect;           // own space
    glm::mat3 toCanvas;  // own space -> canvas
  };
  Layout ComputeLayout() const;
};

}  // namespace cs
