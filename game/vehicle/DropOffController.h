#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A lighter destination handler for cars that only need to stop at a drop-off: it marks the
// session complete and freezes the car, without the completion sequence.
class Playercontroller : public cs::Component {
 public:
  cs::Ref<cs::GameObject> vehicleBody;

  void OnTriggerEnter(cs::Collider& other) override;

 private:
  cs::Routine FreezeCar();
};

}  // namespace game
