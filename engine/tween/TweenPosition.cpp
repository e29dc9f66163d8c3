/*
 * Moves an object by blending two positions in one chosen space. Begin captures the start and
 * plays; Apply then writes each eased position back to the same space that Current read.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cs {

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, glm::vec3 target, Space space) {
  auto* t = &Obtain<TweenPosition>(object, duration);
  t->space = space;
  // Read before PlayFromStart, which at once applies factor 0 and so writes `from` to the object.
  t->from = Current(object, space);
  t->to = target;
  t->PlayFromStart();
  return t;
}

glm::vec3 TweenPosition::Current(GameObject& object, Space space) {
  switch (space) {
    case Space::World:
      return object.transform().position();
    case Space::Anchored:
      if (auto* rt = object.GetComponent<RectTransform>()) return glm::vec3(rt->anchoredPosition, 0.0f);
      return glm::vec3(0.0f);
    case Space::Local:
      break;
  }
  return object.transform().localPosition;
}

void TweenPosition::Apply(float t) {
  // t may pass 1 on an overshooting curve: from 0 to 10, t = 1.1 gives 11.
  glm::vec3 p = from + (to - from) * t;
  switch (space) {
    case Space::World:
      transform().SetPosition(p);
      break;
    case Space::Anchored:
      if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = glm::vec2(p);
      break;
    case Space::Local:
      transform().localPosition = p;
      break;
  }
}

}  // namespace cs
