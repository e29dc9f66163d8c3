#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cs {

// Makes the frames of a streamed clip as one voice plays it, any stretch asked for.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  // The interleaved 16-bit samples of `count` frames from `first`, all within the clip, into `out`.
  virtual void Read(int first, int count, std::int16_t* out) = 0;
};

// PCM samples: mono or stereo, 44.1 or 48 kHz, kept as interleaved 16-bit samples (half the
// memory of floats; the mixer works in float) and read back as floats in -1..1. A long loop can
// instead be streamed: made a stretch at a time as it plays (ClipReader), never held whole.
class AudioClip {
 public:
  using StreamOpener = std::function<std::unique_ptr<ClipStream>()>;

  // Throws std::invalid_argument on a rate, channel count or sample count we cannot play. Floats
  // are rounded to the nearest 16-bit step; anything past full scale is held at it.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                    const std::vector<float>& samples);
  static std::shared_ptr<const AudioClip> From16Bit(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples);
  // A clip of that many frames with no samples: it keeps time as the real one would, for a run
  // nobody hears (no sound device), and mixes as nothing.
  static std::shared_ptr<const AudioClip> Silent(std::string name, int sampleRate, int channels, int frames);
  // A clip of that many frames made by a stream of its own for each voice that plays it.
  static std::shared_ptr<const AudioClip> Streamed(std::string name, int sampleRate, int channels, int frames,
                                                   StreamOpener open);
  // A float in -1..1 as it is kept: rounded to the nearest 16-bit step, held at full scale past it.
  static std::int16_t To16Bit(float sample);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Of a clip held whole; a streamed one is read through a ClipReader.
  float Sample(int frame, int channel) const { return samples_[frame * channels_ + channel] / 32768.0f; }
  const std::vector<std::int16_t>& samples() const {
    return samples_;
  }  // empty for a silent or streamed clip
  bool streamed() const { return static_cast<bool>(open_); }
  std::unique_ptr<ClipStream> OpenStream() const { return open_ ? open_() : nullptr; }

 private:
  AudioClip(std::string name, int sampleRate, int channels, int frames, std::vector<std::int16_t> samples);

  std::string name_;
  int sampleRate_;
  int channels_;
  int frames_;
  std::vector<std::int16_t> samples_;
  StreamOpener open_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cs
