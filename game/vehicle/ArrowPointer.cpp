#include "game/vehicle/ArrowPointer.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void ArrowPointer::Start() {
  arrowPointer = cs::Engine::Current().FindWithTag("Arrow");
}

void ArrowPointer::Update() {
  if (localCounter < 0 || localCounter >= static_cast<int>(ArrowtargetList.size())) return;
  cs::GameObject* target = ArrowtargetList[localCounter].get();
  if (target && arrowPointer) arrowPointer->transform().LookAt(target->transform().position());
}

void ArrowPointer::OnTriggerEnter(cs::Collider& other) {
  if (!other.gameObject().CompareTag("GreenPointer")) return;
  if (localCounter + 1 != static_cast<int>(ArrowtargetList.size())) ++localCounter;
  cs::Engine::Current().Destroy(&other.gameObject());
}

}  // namespace game
