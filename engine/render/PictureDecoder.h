#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/ui/Sprite.h"

namespace cs {

// Bounds on a picture from outside: a small file can claim a huge size, and the decoder would
// allocate for the claim, so the size the header states is checked before any pixel is decoded.
struct PictureLimits {
  std::size_t maxBytes = 4u << 20;
  int maxSide = 4096;
  std::int64_t maxPixels = 4096LL * 2304;
  // Larger pictures are scaled down to fit this many pixels on their longer side (0: kept as they are).
  int shownSide = 0;
};

// Decodes a PNG or JPEG into an RGBA picture once its bytes and its stated size are within the
// limits and the file holds together as a whole (every chunk or segment inside the file, through
// its end marker, every PNG checksum right); running out of bytes is an error, and damaged data
// is not patched over. Null, with the reason, otherwise. Safe to call from any thread.
std::shared_ptr<const Sprite> DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                            std::string& error);

}  // namespace cs
