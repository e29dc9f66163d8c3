/*
 * Sums voices into a float block and limits the result. Render clears the block, lets MixVoice add
 * each voice and move its position on, and runs Limit last, since the limiter must see the whole
 * sum. Positions and the limiter's gain carry over from one block to the next.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace cs {

Mixer::Mixer(int outputRate, int outputChannels)
    : rate_(outputRate),
      channels_(outputChannels),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(outputRate)))) {}

void Mixer::Start(VoiceId id, ClipPtr clip, const VoiceParams& params) {
  // A clip without samples gets no voice, so MixVoice never meets a length of zero, which its fmod
  // could not take.
  if (clip && (clip->streamed() || !clip->samples().empty()))
    voices_.insert_or_assign(id, Voice{ClipReader(std::move(clip)), params, 0.0});
}

void Mixer::Set(VoiceId id, const VoiceParams& params) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.params = params;
}

void Mixer::SetListener(float volume, bool paused) {
  listenerVolume_ = volume;
  listenerPaused_ = paused;
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + frames * channels_, 0.0f);
  // A paused listener holds every voice where it is.
  if (listenerPaused_) return;
  for (auto it = voices_.begin(); it != voices_.end();)
    it = MixVoice(it->second, out, frames) ? std::next(it) : voices_.erase(it);
  Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    float* frame = out + f * channels_;
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    // Recovery comes before the ceiling test, so a gain just raised can still be cut in the same
    // frame: a peak of 1.78 brings it down to 0.5.
    gain_ = 1.0f - (1.0f - gain_) * release_;
    // Both sides share the gain, so the picture does not lean while the limiter works.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * gain_, -kCeiling, kCeiling);
  }
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) const {
  if (v.params.paused) return true;
  ClipReader& clip = v.clip;
  const int length = clip.clip().frames();
  // Clip frames per output frame; a negative pitch counts as 0 and holds the voice in place.
  const double step = std::max(0.0f, v.params.pitch) * clip.clip().sampleRate() / rate_;
  const float gain = v.params.volume * listenerVolume_;
  for (int f = 0; f < frames; ++f) {
    if (v.position >= length) {
      if (!v.params.loop) return false;
      // The fraction past the end is kept, so the loop stays in time: 100.5 in a clip of 100
      // frames goes on at 0.5.
      v.position = std::fmod(v.position, length);
    }
    int i0 = static_cast<int>(v.position);
    int i1 = i0 + 1 < length ? i0 + 1 : (v.params.loop ? 0 : i0);
    float t = static_cast<float>(v.position - i0);
    for (int c = 0; c < channels_; ++c) {
      int source = std::min(c, clip.clip().channels() - 1);
      const float s0 = clip.Sample(i0, source);
      float s = s0 + (clip.Sample(i1, source) - s0) * t;
      out[f * channels_ + c] += s * gain;
    }
    v.position += step;
  }
  // A clip that runs out exactly with the block ends now, not one block later.
  return v.params.loop || v.position < length;
}

}  // namespace cs
