#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {

class AudioSource;

// A car's engine note: a looping hum whose pitch and volume rise with `speed` (km/h) and with
// the throttle, idling at a standstill and whining higher in reverse. Needs an AudioSource with
// a loopable clip on the same object; whoever drives the car feeds the fields each frame.
class EngineSound : public Component {
 public:
  float speed = 0.0f;        // km/h, negative when reversing
  float throttle = 0.0f;     // 0..1
  bool running = true;       // false holds the note where it is (a paused or finished race)
  float volumeScale = 1.0f;  // the player's effects volume and the switch, 0 for silence

  float topSpeed = 120.0f;
  float idlePitch = 0.7f;
  float topPitch = 2.2f;
  float idleVolume = 0.35f;
  float topVolume = 0.8f;
  float throttlePitch = 0.15f;   // the pedal lifts the note a little...
  float throttleVolume = 0.15f;  // ...and makes it louder
  float reversePitch = 1.3f;     // reversing whines higher than driving forward

  void Start() override;
  void Update() override;

  float pitch() const { return pitch_; }
  float volume() const { return volume_; }

 private:
  Ref<AudioSource> source_;
  bool held_ = false;
  float pitch_ = 0.0f;
  float volume_ = 0.0f;
};

}  // namespace cs
