#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cs {

// One voice's way into its clip's samples: those of a clip held whole as they are; a streamed
// clip's a block at a time from a stream of the voice's own, kept until the voice plays past it.
// Frames are cheapest asked for in play order, as a voice does, looping back to the start included.
class ClipReader {
 public:
  static constexpr int kBlockFrames = 2048;

  explicit ClipReader(ClipPtr clip);
  const AudioClip& clip() const { return *clip_; }
  float Sample(int frame, int channel) {
    if (!stream_) return clip_->Sample(frame, channel);
    if (frame == previous_) return previousFrame_[channel] / 32768.0f;
    if (frame < first_ || frame >= first_ + count_) ReadFrom(frame);
    return block_[static_cast<std::size_t>(frame - first_) * clip_->channels() + channel] / 32768.0f;
  }

 private:
  void ReadFrom(int frame);

  ClipPtr clip_;
  std::unique_ptr<ClipStream> stream_;
  std::vector<std::int16_t> block_;
  int first_ = 0, count_ = 0;  // the frames in the block
  // The block's last frame is kept when the next is read: a voice between the two reads both.
  int previous_ = -1;
  std::int16_t previousFrame_[2] = {0, 0};
};

}  // namespace cs
