#include "game/vehicle/PlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CarController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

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
  if (allAudio.empty() || !allAudio.front()) return;
  if (cs::GameObject* parent = allAudio.front()->gameObject().parent()) parent->SetActive(state);
}

void PlayerController::SetDrivable(bool drivable) {
  drivable_ = drivable;
  auto* car = GetComponent<cs::CarController>();
  if (!car) return;
  auto* input = cs::Engine::Current().GetSystem<cs::InputSystem>();
  car->input = drivable && input ? &input->axes() : nullptr;
  if (!drivable) car->axes = {};
}

void PlayerController::OnTriggerEnter(cs::Collider& other) {
  cs::GameObject& hit = other.gameObject();
  if (hit.CompareTag("Hurdles")) {
    if (auto* body = GetComponent<cs::Rigidbody>()) {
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
