#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/physics/DrivingSource.h"
#include "game/vehicle/PlayerBindings.h"

namespace cs {
class AudioSource;
}

namespace game {

// The game's side of the car: reports its contacts with tagged volumes, carries its fuel
// capacity, and is the car's one driving seam: each step it passes on the axes of whoever drives
// (the player's bindings unless another driver is set), or released pedals until the race starts.
class PlayerController : public cs::Component, public cs::DrivingSource {
 public:
  std::string controlType = "Buttons";
  float fuelRange = 1.0f;
  std::vector<cs::Ref<cs::AudioSource>> allAudio;  // collected 2 s after start

  cs::Signal<> hurdleHit;  // the car has already been stopped dead
  cs::Signal<> destinationReached;
  cs::Signal<cs::GameObject&> checkPointReached;
  cs::Signal<cs::GameObject&> fuelCanPicked;

  // The car the player drives now: the one chosen car that is switched on, if any.
  static PlayerController* Current() { return current_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(cs::Collider& other) override;

  // Switches the car's sounds on or off as a group: the parent of its first audio source.
  void TurnAudioSources(bool state);
  // Off, the player's pedals read as released.
  void SetDrivable(bool drivable) { drivable_ = drivable; }
  bool drivable() const { return drivable_; }
  // Set once the run has ended (completed or failed), cleared by a continue.
  void SetRunOver(bool over) { runOver_ = over; }
  bool runOver() const { return runOver_; }
  // Who drives from now on; null gives the car back to the player's bindings. A driver that goes
  // away sets null first.
  void SetDriver(cs::DrivingSource* source) { driver_ = source; }
  cs::DrivingSource* driver() const { return driver_; }
  cs::DrivingAxes Drive(const cs::CarController& car) override;
  // The throttle held now: the player's as the input system reads it, else the driver's last.
  float throttle() const;

 private:
  cs::Routine CollectAudio();

  PlayerBindings bindings_;
  cs::DrivingSource* driver_ = nullptr;
  bool drivable_ = true;
  bool runOver_ = false;
  static inline PlayerController* current_ = nullptr;
};

}  // namespace game
