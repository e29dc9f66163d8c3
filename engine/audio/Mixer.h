#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace cs {

// Mixes voices into interleaved float frames at the output rate, resampling each clip for its
// rate and pitch. Holds no lock: the owner serialises calls.
class Mixer {
 public:
  Mixer(int outputRate, int outputChannels);

  void Start(VoiceId id, ClipPtr clip, const VoiceParams& params);
  void Stop(VoiceId id) { voices_.erase(id); }
  void Set(VoiceId id, const VoiceParams& params);
  void SetListener(float volume, bool paused);

  // Overwrites `frames` frames of `out`; voices that reach their end stop.
  void Render(float* out, int frames);
  bool IsActive(VoiceId id) const { return voices_.contains(id); }
  int outputRate() const { return rate_; }
  int outputChannels() const { return channels_; }

 private:
  struct Voice {
    ClipPtr clip;
    VoiceParams params;
    double position = 0.0;  // in clip frames
  };
  bool MixVoice(Voice& v, float* out, int frames) const;  // false once it has ended

  int rate_;
  int channels_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace cs
