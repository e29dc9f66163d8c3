/*
 * AddTo equips a car, Awake finds what else the car carries, and Update copies the current state
 * into the sound. A CarController is read first; without one, a TrafficVehicle supplies the speed
 * and the throttle is a constant. The player's car, reached through PlayerController::Current(),
 * sets the fade, and the end of its run stops the traffic notes as well as its own.
 */
#include "game/vehicle/EngineNote.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/CarController.h"
#include "engine/physics/TrafficVehicle.h"
#include "game/art/StockClips.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {
constexpr float kTrafficThrottle = 0.4f;  // cruising
}

cs::ClipPtr EngineNote::Hum() {
  static const cs::ClipPtr hum = StockClips::EngineHum();
  return hum;
}

EngineNote* EngineNote::AddTo(cs::GameObject* car, float loudness, float hearingRange) {
  // The sound goes on before the note, so the note's Awake finds it.
  car->AddComponent<cs::AudioSource>()->clip = Hum();
  car->AddComponent<cs::EngineSound>();
  auto* note = car->AddComponent<EngineNote>();
  note->loudness = loudness;
  note->hearingRange = hearingRange;
  return note;
}

void EngineNote::Awake() {
  sound_ = GetComponent<cs::EngineSound>();
  car_ = GetComponent<cs::CarController>();
  traffic_ = GetComponent<cs::TrafficVehicle>();
}

float EngineNote::DistanceFade() const {
  // With a range of 40, 10 m away gives 0.75 and 40 m or more gives 0; a ranged note is silent
  // while no player's car is current.
  if (hearingRange <= 0.0f) return 1.0f;
  PlayerController* player = PlayerController::Current();
  if (!player) return 0.0f;
  glm::vec3 d = player->transform().position() - transform().position();
  return std::clamp(1.0f - glm::length(d) / hearingRange, 0.0f, 1.0f);
}

void EngineNote::Update() {
  cs::EngineSound* sound = sound_.get();
  if (!sound) return;
  if (cs::CarController* car = car_.get()) {
    sound->speed = car->speed();
    // Backing up, the brake pedal is the one that drives.
    sound->throttle = car->inReverse() ? car->Axes().brake : car->Axes().throttle;
  } else if (cs::TrafficVehicle* traffic = traffic_.get()) {
    sound->speed = traffic->speed;
    sound->throttle = kTrafficThrottle;
  }
  PlayerController* player = PlayerController::Current();
  sound->running = cs::Time::timeScale() > 0.0f && !(player && player->runOver());
  sound->volumeScale = Constants::SoundLevel() * loudness * DistanceFade();
}

}  // namespace game
