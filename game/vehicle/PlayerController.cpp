/*
 * Sorts the car's trigger contacts by tag and passes them to the GameManager, if there is one. It
 * also gathers the car's audio sources after a delay, for TurnAudioSources to use.
 */
#include "game/vehicle/PlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/session/GameManager.h"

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
  // Until CollectAudio has run, two seconds after Start, the list is empty and the call has no
  // effect.
  if (allAudio.empty() || !allAudio.front()) return;
  if (cs::GameObject* parent = allAudio.front()->gameObject().parent()) parent->SetActive(state);
}

void PlayerController::OnTriggerEnter(cs::Collider& other) {
  cs::GameObject& hit = other.gameObject();
  if (hit.CompareTag("Hurdles")) {
    if (auto* body = GetComponent<cs::Rigidbody>()) {
      // Both velocities are zeroed before the failure routine starts, so the car does not carry
      // its momentum on from the hurdle.
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (auto* gm = GameManager::instance) StartRoutine(gm->LevelFail());
  } else if (hit.CompareTag("FinalDestination")) {
    if (auto* gm = GameManager::instance) StartRoutine(gm->LevelComplete());
  } else if (hit.CompareTag("CheckPoint")) {
    if (auto* gm = GameManager::instance) gm->CallCheckPointReached(hit);
  } else if (hit.CompareTag("FuelCan")) {
    if (auto* gm = GameManager::instance) gm->AddFuel(hit);
  }
}

}  // namespace game
