#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// Scene references may be empty in a stripped-down scene; these skip what is not there.
inline void Show(const cs::Ref<cs::GameObject>& object, bool shown) {
  if (auto* o = object.get()) o->SetActive(shown);
}
template <class T>
void ShowOwner(const cs::Ref<T>& component, bool shown) {
  if (auto* c = component.get()) c->gameObject().SetActive(shown);
}
inline void SetLabel(const cs::Ref<cs::Text>& label, std::string text) {
  if (auto* t = label.get()) t->text = std::move(text);
}
inline void SetInteractable(const cs::Ref<cs::Button>& button, bool interactable) {
  if (auto* b = button.get()) b->SetInteractable(interactable);
}

}  // namespace game
