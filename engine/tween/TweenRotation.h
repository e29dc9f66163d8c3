#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace cs {

// Tweens the object's local rotation between two sets of Euler angles (degrees), so a swing of
// more than 180 degrees goes the long way as written.
class TweenRotation : public Tweener {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};

  static TweenRotation* Begin(GameObject& object, float duration, glm::vec3 targetDegrees);

 protected:
  void Apply(float t) override;
};

}  // namespace cs
