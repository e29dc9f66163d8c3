#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Turns the guide arrow towards the next waypoint; driving through a waypoint's marker moves on.
class ArrowPointer : public cs::Component {
 public:
  std::vector<cs::Ref<cs::GameObject>> ArrowtargetList;
  int localCounter = 0;
  cs::Ref<cs::GameObject> arrowPointer;  // the object tagged "Arrow", found at start

  void Start() override;
  void Update() override;
  void OnTriggerEnter(cs::Collider& other) override;
};

}  // namespace game
