#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace cs {

// Something drawn in a UI element's rectangle. raycastTarget makes it take pointer hits (and
// block what lies under it).
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};  // RGBA 0..1
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The colour to draw: `color` times the tint of a Button or Toggle on this object that uses
  // this graphic as its target.
  glm::vec4 DrawColor() const;
  // Where pointers hit it (masks are the caller's concern), or nothing when it takes no hits now.
  std::optional<RectTransform::HitArea> RaycastArea() const;
};

}  // namespace cs
