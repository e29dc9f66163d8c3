#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace cs {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

ClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  if (sampleRate != 44100 && sampleRate != 48000)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " (44100 or 48000 expected)");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels (1 or 2 expected)");
  if (samples.size() % channels != 0)
    throw std::invalid_argument("audio clip '" + name + "': sample count is not a whole number of frames");
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

ClipPtr AudioClip::From16Bit(std::string name, int sampleRate, int channels,
                             const std::vector<std::int16_t>& samples) {
  std::vector<float> floats(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) floats[i] = samples[i] / 32768.0f;
  return FromFloat(std::move(name), sampleRate, channels, std::move(floats));
}

}  // namespace cs
