/*
 * Blends Euler angles one by one, starting from the object's current local angles, which Begin
 * reads before PlayFromStart writes them back.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/core/GameObject.h"

namespace cs {

TweenRotation* TweenRotation::Begin(GameObject& object, float duration, glm::vec3 targetDegrees) {
  auto* t = &Obtain<TweenRotation>(object, duration);
  t->from = object.transform().localEulerAngles();
  t->to = targetDegrees;
  t->PlayFromStart();
  return t;
}

void TweenRotation::Apply(float t) {
  transform().SetLocalEulerAngles(from + (to - from) * t);
}

}  // namespace cs
