/*
 * Moves a streamed clip's reader on to the block that starts at the frame asked for.
 */
#include "engine/audio/ClipReader.h"

#include <algorithm>

namespace cs {

ClipReader::ClipReader(ClipPtr clip) : clip_(std::move(clip)), stream_(clip_->OpenStream()) {
  if (stream_) block_.resize(static_cast<std::size_t>(kBlockFrames) * clip_->channels());
}

void ClipReader::ReadFrom(int frame) {
  const int channels = clip_->channels();
  if (count_ > 0) {
    // Saved before the read below overwrites the block: after frames 0 to 2047, frame 2047 stays
    // readable.
    previous_ = first_ + count_ - 1;
    std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(count_ - 1) * channels, channels,
                previousFrame_);
  }
  first_ = frame;
  count_ = std::min(kBlockFrames, clip_->frames() - frame);
  stream_->Read(first_, count_, block_.data());
}

}  // namespace cs
