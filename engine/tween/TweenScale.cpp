/*
 * Blends the local scale linearly; Begin must read the current scale before PlayFromStart applies
 * `from` to the object.
 */
#include "engine/tween/TweenScale.h"

#include "engine/core/GameObject.h"

namespace cs {

TweenScale* TweenScale::Begin(GameObject& object, float duration, glm::vec3 target) {
  auto* t = &Obtain<TweenScale>(object, duration);
  t->from = object.transform().localScale;
  t->to = target;
  t->PlayFromStart();
  return t;
}

void TweenScale::Apply(float t) {
  transform().localScale = from + (to - from) * t;
}

}  // namespace cs
