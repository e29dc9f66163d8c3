#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace cs {
class AudioSource;
}

namespace game {

// The game's side of the car: reports its contacts with tagged volumes, carries its fuel
// capacity, and keeps the car still until the race lets it go.
class PlayerController : public cs::Component {
 public:
  std::string controlType = "Buttons";
  float fuelRange = 1.0f;
  std::vector<cs::Ref<cs::AudioSource>> allAudio;  // collected 2 s after start

  cs::UIEvent<> hurdleHit;  // the car has already been stopped dead
  cs::UIEvent<> destinationReached;
  cs::UIEvent<cs::GameObject&> checkPointReached;
  cs::UIEvent<cs::GameObject&> fuelCanPicked;

  void Start() override;
  void OnTriggerEnter(cs::Collider& other) override;

  // Switches the car's sounds on or off as a group: the parent of its first audio source.
  void TurnAudioSources(bool state);
  // Off, the car's driver is ignored and the pedals read as released.
  void SetDrivable(bool drivable);
  bool drivable() const { return drivable_; }

 private:
  cs::Routine CollectAudio();

  bool drivable_ = true;
};

}  // namespace game
