#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {

class AudioSource;

// A car's engine note: a looping hum whose pitch and volume rise with `speed` (km/h). Needs an
// AudioSource with a loopable clip on the same object.
class EngineSound : public Component {
 public:
  float speed = 0.0f;  // fed by the car each frame
  float topSpeed = 120.0f;
  float idlePitch = 0.7f;
  float topPitch = 2.2f;
  float idleVolume = 0.35f;
  float topVolume = 0.8f;

  void Start() override;
  void Update() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace cs
