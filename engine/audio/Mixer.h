#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipReader.h"

namespace cs {

// Mixes voices into interleaved float frames at the output rate, resampling each clip for its
// rate and pitch. A limiter on the sum keeps music and every effect at once below kCeiling: it
// turns the gain down at once where the mix would pass the ceiling and lets it back up over
// about a tenth of a second, so a quiet mix passes untouched. Holds no lock: the owner
// serialises calls.
class Mixer {
 public:
  static constexpr float kCeiling = 0.89f;  // about -1 dB below full scale
  static constexpr float kReleaseSeconds = 0.1f;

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
    ClipReader clip;
    VoiceParams params;
    double position = 0.0;  // in clip frames
  };
  bool MixVoice(Voice& v, float* out, int frames) const;  // false once it has ended
  void Limit(float* out, int frames);

  int rate_;
  int channels_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  float gain_ = 1.0f;     // the limiter's, 0..1
  float release_ = 0.0f;  // how much of the way back to 1 the gain is still off after one frame
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace cs
