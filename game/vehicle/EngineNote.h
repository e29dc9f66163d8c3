#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class CarController;
class EngineSound;
class TrafficVehicle;
}  // namespace cs

namespace game {

// Feeds a car's engine note from the car and the session: speed and throttle from its
// controller (a traffic car's steady speed), held under the pause panel, the car notice and the
// failure panel (the game frozen) and once the run has ended, at the player's effects volume and
// silent with the sound switch off. A traffic car's note is quieter and fades with its distance
// from the player's car.
class EngineNote : public cs::Component {
 public:
  float loudness = 1.0f;      // 1 for the player's car
  float hearingRange = 0.0f;  // m from the player's car where the note has faded out; 0: everywhere

  // Adds the note (source, clip and sound) to `car`: the player's, or a traffic car's.
  static EngineNote* AddTo(cs::GameObject* car, float loudness = 1.0f, float hearingRange = 0.0f);
  static cs::ClipPtr Hum();  // made once, shared by every car

  void Awake() override;
  void Update() override;

 private:
  float DistanceFade() const;

  cs::Ref<cs::EngineSound> sound_;
  cs::Ref<cs::CarController> car_;
  cs::Ref<cs::TrafficVehicle> traffic_;
};

}  // namespace game
