#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace cs {

// Tweens the object's position: local, world, or a UI element's anchoredPosition (x, y).
class TweenPosition : public Tweener {
 public:
  enum class Space { Local, World, Anchored };

  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  Space space = Space::Local;

  // Tweens from the current position in `space` to `target`, reusing the object's TweenPosition.
  static TweenPosition* Begin(GameObject& object, float duration, glm::vec3 target,
                              Space space = Space::Local);

 protected:
  void Apply(float t) override;

 private:
  static glm::vec3 Current(GameObject& object, Space space);
};

}  // namespace cs
