/*
 * Builds immutable shared clips through two factories. FromFloat converts its samples to 16 bits
 * and passes them to From16Bit, so every clip goes through the same checks before it is
 * constructed.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cs {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

ClipPtr AudioClip::From16Bit(std::string name, int sampleRate, int channels,
                             std::vector<std::int16_t> samples) {
  if (sampleRate != 44100 && sampleRate != 48000)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " (44100 or 48000 expected)");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels (1 or 2 expected)");
  // The channel check above has already ruled out zero, so the remainder is well defined. Seven
  // samples in stereo are rejected.
  if (samples.size() % channels != 0)
    throw std::invalid_argument("audio clip '" + name + "': sample count is not a whole number of frames");
  // The constructor is private, which std::make_shared could not reach.
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

ClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                             const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  // The scale matches the divisor in Sample: 0.5 becomes 16384 and reads back as 0.5, while 1.0
  // would be 32768 and is held at 32767.
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32768.0f), -32768L, 32767L));
  return From16Bit(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace cs
