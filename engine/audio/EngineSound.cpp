/*
 * Turns speed and throttle into the pitch and volume of a looping AudioSource. Update computes
 * both values even without a source, and pauses or resumes only when running changes.
 */
#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace cs {

namespace {
constexpr float kReversing = -1.0f;  // km/h: slower than this backwards counts as reversing
}

void EngineSound::Start() {
  source_ = GetComponent<AudioSource>();
  if (!source_) {
    Log::Warning("EngineSound on '" + gameObject().name() + "' has no AudioSource; the engine stays silent");
    return;
  }
  if (!source_->clip) {
    Log::Warning("EngineSound on '" + gameObject().name() + "' has no clip; the engine stays silent");
    source_ = nullptr;
    return;
  }
  source_->loop = true;
  // Sets pitch and volume before the first sound is heard.
  Update();
  source_->Play();
  // Play clears the source's pause, so a hold set by Update is applied again.
  if (held_) source_->Pause();
}

void EngineSound::Update() {
  float t = std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f);
  float pedal = std::clamp(throttle, 0.0f, 1.0f);
  // With the defaults, 60 km/h at full throttle gives 0.7 + 1.5 * 0.5 + 0.15 = 1.6; at -60 it
  // becomes 2.08.
  pitch_ = idlePitch + (topPitch - idlePitch) * t + throttlePitch * pedal;
  if (speed < kReversing) pitch_ *= reversePitch;
  volume_ =
      (idleVolume + (topVolume - idleVolume) * t + throttleVolume * pedal) * std::max(0.0f, volumeScale);
  if (!source_) return;
  source_->pitch = pitch_;
  source_->volume = volume_;
  if (running == !held_) return;
  held_ = !running;
  if (held_)
    source_->Pause();
  else
    source_->UnPause();
}

}  // namespace cs
