/*
 * Builds clips through factories that check the format before the private constructor stores it as
 * given. Float samples are turned into 16-bit ones and go on through the 16-bit factory, so both
 * meet the same checks. Silent and streamed clips carry a frame count with no samples behind it; a
 * streamed one also carries its opener.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cs {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      samples_(std::move(samples)) {}

namespace {

void CheckFormat(const std::string& name, int sampleRate, int channels) {
  if (sampleRate != 44100 && sampleRate != 48000)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " (44100 or 48000 expected)");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels (1 or 2 expected)");
}

}  // namespace

ClipPtr AudioClip::From16Bit(std::string name, int sampleRate, int channels,
                             std::vector<std::int16_t> samples) {
  CheckFormat(name, sampleRate, channels);
  // Samples are interleaved, so 7 of them in stereo would leave half a frame (7 % 2 is 1). The
  // format check comes first, which keeps the divisor from being zero.
  if (samples.size() % channels != 0)
    throw std::invalid_argument("audio clip '" + name + "': sample count is not a whole number of frames");
  int frames = static_cast<int>(samples.size()) / channels;
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), sampleRate, channels, frames, std::move(samples)));
}

ClipPtr AudioClip::Silent(std::string name, int sampleRate, int channels, int frames) {
  CheckFormat(name, sampleRate, channels);
  if (frames < 0) throw std::invalid_argument("audio clip '" + name + "': a negative length");
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, frames, {}));
}

ClipPtr AudioClip::Streamed(std::string name, int sampleRate, int channels, int frames, StreamOpener open) {
  CheckFormat(name, sampleRate, channels);
  // A silent clip may have zero frames; a streamed one needs at least one.
  if (frames <= 0) throw std::invalid_argument("audio clip '" + name + "': a streamed clip of no length");
  // Held as non-const until the opener is in; callers get it as const.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, frames, {}));
  clip->open_ = std::move(open);
  return clip;
}

std::int16_t AudioClip::To16Bit(float sample) {
  // Clamped while still a long: 1.0 rounds to 32768, one more than 16 bits hold, and becomes
  // 32767, while -1.0 fits exactly as -32768.
  return static_cast<std::int16_t>(std::clamp(std::lround(sample * 32768.0f), -32768L, 32767L));
}

ClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                             const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = To16Bit(samples[i]);
  return From16Bit(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace cs
