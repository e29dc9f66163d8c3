/*
 * Awake makes this component the car's driver, so the car asks Drive for its axes. OnEnable and
 * OnDisable maintain the shared current_, and trigger contacts become signals chosen by tag, at
 * most one for each contact. The audio list is filled by a routine begun in Start and used by
 * TurnAudioSources.
 */
#include "game/vehicle/PlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CarController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void PlayerController::Awake() {
  if (auto* car = GetComponent<cs::CarController>()) car->driver = this;
}

void PlayerController::OnEnable() {
  current_ = this;
}

void PlayerController::OnDisable() {
  // When another car was enabled first, current_ is already that car and must stay.
  if (current_ == this) current_ = nullptr;
}

void PlayerController::OnDestroy() {
  if (auto* car = GetComponent<cs::CarController>(); car && car->driver == this) car->driver = nullptr;
}

// Another driver keeps its own time (a replay is inert where its run was); the player's pedals
// count only once the race is on.
cs::DrivingAxes PlayerController::Drive(const cs::CarController& car) {
  if (driver_) return driver_->Drive(car);
  return drivable_ ? bindings_.Drive(car) : cs::DrivingAxes{};
}

// The player's branch reads the input directly, so it reports a held throttle even while drivable_
// is off and Drive returns released pedals.
float PlayerController::throttle() const {
  if (!driver_) return cs::Input::Axes().throttle;
  const auto* car = GetComponent<cs::CarController>();
  return car ? car->Axes().throttle : 0.0f;
}

void PlayerController::Start() {
  StartRoutine(CollectAudio());
}

cs::Routine PlayerController::CollectAudio() {
  co_await cs::Seconds(2.0);
  std::vector<cs::AudioSource*> sources;
  gameObject().GetComponentsInChildren(sources, true);
  allAudio.assign(sources.begin(), sources.end());
}

void PlayerController::TurnAudioSources(bool state) {
  // Does nothing until CollectAudio has filled the list.
  if (allAudio.empty() || !allAudio.front()) return;
  if (cs::GameObject* parent = allAudio.front()->gameObject().parent()) parent->SetActive(state);
}

void PlayerController::OnTriggerEnter(cs::Collider& other) {
  cs::GameObject& hit = other.gameObject();
  if (hit.CompareTag("Hurdles")) {
    if (auto* body = GetComponent<cs::Rigidbody>()) {
      // Stopped before the signal, so listeners find the car at rest.
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    hurdleHit.Invoke();
  } else if (hit.CompareTag("FinalDestination")) {
    destinationReached.Invoke();
  } else if (hit.CompareTag("CheckPoint")) {
    checkPointReached.Invoke(hit);
  } else if (hit.CompareTag("FuelCan")) {
    fuelCanPicked.Invoke(hit);
  }
}

}  // namespace game
