#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class AudioSource;
}

namespace game {

// The game's side of the car: turns its contacts with tagged volumes into session events and
// carries its fuel capacity.
class PlayerController : public cs::Component {
 public:
  std::string controlType = "Buttons";
  float fuelRange = 1.0f;
  std::vector<cs::Ref<cs::AudioSource>> allAudio;  // collected 2 s after start

  void Start() override;
  void OnTriggerEnter(cs::Collider& other) override;

  // Switches the car's sounds on or off as a group: the parent of its first audio source.
  void TurnAudioSources(bool state);

 private:
  cs::Routine CollectAudio();
};

}  // namespace game
