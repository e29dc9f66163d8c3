/*
 * Keeps focus marks in a component on the marked object: the Mark functions add it on first use,
 * while the queries never add one.
 */
#include "engine/ui/FocusHint.h"

#include "engine/core/GameObject.h"

namespace cs {

namespace {
// Reuses an existing hint, so one button can be both main and back; null gives null, and nothing
// is marked.
FocusHint* Get(GameObject* object) {
  if (!object) return nullptr;
  if (auto* hint = object->GetComponent<FocusHint>()) return hint;
  return object->AddComponent<FocusHint>();
}
}  // namespace

void FocusHint::MarkMain(GameObject* button) {
  if (auto* hint = Get(button)) hint->main = true;
}

void FocusHint::MarkBack(GameObject* button) {
  if (auto* hint = Get(button)) hint->back = true;
}

void FocusHint::MarkIgnored(GameObject* object) {
  if (auto* hint = Get(object)) hint->ignored = true;
}

const FocusHint* FocusHint::On(const GameObject& object) {
  return object.GetComponent<FocusHint>();
}

bool FocusHint::IsIgnored(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const FocusHint* hint = On(*o); hint && hint->ignored) return true;
  return false;
}

}  // namespace cs
