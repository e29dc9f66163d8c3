/*
 * Reports the arrival at once, then lets the car roll on for 1.5 seconds before making its body
 * kinematic.
 */
#include "game/vehicle/DropOffController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Playercontroller::OnTriggerEnter(cs::Collider& other) {
  if (!vehicleBody || !vehicleBody->CompareTag("Player") ||
      !other.gameObject().CompareTag("FinalDestination"))
    return;
  reached.Invoke();
  StartRoutine(FreezeCar());
  other.gameObject().SetActive(false);
}

cs::Routine Playercontroller::FreezeCar() {
  co_await cs::Seconds(1.5);
  // Looked up after the wait, as the vehicle may be gone by then.
  if (auto* body = vehicleBody ? vehicleBody->GetComponentInParent<cs::Rigidbody>() : nullptr)
    body->SetKinematic(true);
}

}  // namespace game
