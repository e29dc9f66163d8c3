#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace cs {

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
  Update();
  source_->Play();
}

void EngineSound::Update() {
  if (!source_) return;
  // Reversing sounds like driving forward.
  float t = std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f);
  source_->pitch = idlePitch + (topPitch - idlePitch) * t;
  source_->volume = idleVolume + (topVolume - idleVolume) * t;
}

}  // namespace cs
