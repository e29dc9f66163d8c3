#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cs {

// PCM samples in memory: mono or stereo, 44.1 or 48 kHz, kept as interleaved 16-bit samples
// (half the memory of floats; the mixer works in float) and read back as floats in -1..1.
class AudioClip {
 public:
  // Throws std::invalid_argument on a rate, channel count or sample count we cannot play. Floats
  // are rounded to the nearest 16-bit step; anything past full scale is held at it.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                    const std::vector<float>& samples);
  static std::shared_ptr<const AudioClip> From16Bit(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples);
  // A clip of that many frames with no samples: it keeps time as the real one would, for a run
  // nobody hears (no sound device), and mixes as nothing.
  static std::shared_ptr<const AudioClip> Silent(std::string name, int sampleRate, int channels, int frames);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  float Sample(int frame, int channel) const { return samples_[frame * channels_ + channel] / 32768.0f; }
  const std::vector<std::int16_t>& samples() const { return samples_; }  // empty for a silent clip

 private:
  AudioClip(std::string name, int sampleRate, int channels, int frames, std::vector<std::int16_t> samples);

  std::string name_;
  int sampleRate_;
  int channels_;
  int frames_;
  std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cs
