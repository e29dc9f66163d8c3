#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace cs {

// Tweens the object's local scale.
class TweenScale : public Tweener {
 public:
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};

  // Tweens from the current scale to `target` over `duration`, reusing the object's TweenScale.
  static TweenScale* Begin(GameObject& object, float duration, glm::vec3 target);

 protected:
  void Apply(float t) override;
};

}  // namespace cs
