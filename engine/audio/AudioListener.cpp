/*
 * Holds the listener's shared static volume and pause flag, clamping volumes on the way in.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace cs {

float AudioListener::volume_ = 1.0f;
bool AudioListener::pause_ = false;

void AudioListener::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::Reset() {
  volume_ = 1.0f;
  pause_ = false;
}

}  // namespace cs
