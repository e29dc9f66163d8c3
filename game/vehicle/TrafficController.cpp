/*
 * Writes a debug line when an object tagged "Player" or "TrafficVehicle" enters or leaves this
 * object's trigger, naming both objects; contacts with other tags are ignored.
 */
#include "game/vehicle/TrafficController.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
bool IsCar(const cs::GameObject& o) {
  return o.CompareTag("Player") || o.CompareTag("TrafficVehicle");
}
}  // namespace

void TrafficController::OnTriggerEnter(cs::Collider& other) {
  if (IsCar(other.gameObject())) cs::Log::Debug(gameObject().name() + " met " + other.gameObject().name());
}

void TrafficController::OnTriggerExit(cs::Collider& other) {
  if (IsCar(other.gameObject())) cs::Log::Debug(gameObject().name() + " left " + other.gameObject().name());
}

}  // namespace game
