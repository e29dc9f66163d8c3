#pragma once
#include "engine/core/Component.h"

namespace game {

// The trigger side of a traffic car. Contacts are only logged: traffic never ends a session.
class TrafficController : public cs::Component {
 public:
  void OnTriggerEnter(cs::Collider& other) override;
  void OnTriggerExit(cs::Collider& other) override;
};

}  // namespace game
