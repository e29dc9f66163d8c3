#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/ui/Sprite.h"

namespace cs {

// Bounds on a picture from outside: a small file can claim a huge size, and the decoder would
// allocate for the claim, so the size is read from the header and checked before any decoding.
struct PictureLimits {
  std::size_t maxBytes = 4u << 20;
  int maxSide = 4096;
  std::int64_t maxPixels = 4096LL * 2304;
  // Larger pictures are scaled down to fit this many pixels on their longer side (0: kept as they are).
  int shownSide = 0;
};

struct PictureHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0;
  int height = 0;
};

// The format and pixel size as the file's header states them (PNG's IHDR, JPEG's frame header),
// without decoding. Anything else, or a header cut short, is an error.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& error);

// Decodes a PNG or JPEG into an RGBA picture once its bytes and its stated size are within the
// limits and the file holds together as a whole (every chunk or segment inside the file, through
// its end marker); the decoder is held to the format the header showed and treats running out of
// bytes as an error. Null, with the reason, otherwise. Safe to call from any thread.
std::shared_ptr<const Sprite> DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                            std::string& error);

}  // namespace cs
