#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace game {

// A lighter destination handler for cars that only need to stop at a drop-off: it reports the
// drop-off (the session marks itself complete, without the completion sequence) and freezes the car.
class Playercontroller : public cs::Component {
 public:
  cs::Ref<cs::GameObject> vehicleBody;
  cs::Signal<> reached;

  void OnTriggerEnter(cs::Collider& other) override;

 private:
  cs::Routine FreezeCar();
};

}  // namespace game
