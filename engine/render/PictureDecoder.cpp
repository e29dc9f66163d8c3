#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace cs {

namespace {

std::uint32_t Big16(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t Big32(const std::uint8_t* p) {
  return (Big16(p) << 16) | Big16(p + 2);
}

std::optional<PictureHeader> ReadPng(std::span<const std::uint8_t> b, std::string& error) {
  // Signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    error = "PNG header is cut short or lacks IHDR";
    return std::nullopt;
  }
  std::uint32_t w = Big32(b.data() + 16), h = Big32(b.data() + 20);
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
    error = "PNG header states an impossible size";
    return std::nullopt;
  }
  return PictureHeader{PictureHeader::Format::Png, int(w), int(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
  // Every SOFn except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> ReadJpeg(std::span<const std::uint8_t> b, std::string& error) {
  std::size_t i = 2;
  while (i + 1 < b.size()) {
    if (b[i] != 0xFF) break;
    std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (marker == 0xD9 || marker == 0xDA) break;                         // image data before any frame
    if (i + 2 > b.size()) break;
    std::size_t length = Big16(&b[i]);
    if (length < 2) break;
    if (IsStartOfFrame(marker)) {
      if (i + 7 > b.size()) break;
      int h = int(Big16(&b[i + 3])), w = int(Big16(&b[i + 5]));
      if (w == 0 || h == 0) {
        error = "JPEG frame header states no size";
        return std::nullopt;
      }
      return PictureHeader{PictureHeader::Format::Jpeg, w, h};
    }
    i += length;
  }
  error = "JPEG has no readable frame header";
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& error) {
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ReadPng(bytes, error);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return ReadJpeg(bytes, error);
  error = "not a PNG or JPEG picture";
  return std::nullopt;
}

std::shared_ptr<const Sprite> DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                            std::string& error) {
  if (bytes.size() > limits.maxBytes) {
    error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxBytes);
    return nullptr;
  }
  auto header = ReadPictureHeader(bytes, error);
  if (!header) return nullptr;
  std::int64_t pixels = std::int64_t(header->width) * header->height;
  if (header->width > limits.maxSide || header->height > limits.maxSide || pixels > limits.maxPixels) {
    error = "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
            " pixels is over the limit";
    return nullptr;
  }

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  const char* type = header->format == PictureHeader::Format::Png ? "PNG" : "JPG";
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
  if (!decoded) {
    error = std::string("picture does not decode: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = std::string("picture cannot be converted: ") + SDL_GetError();
    return nullptr;
  }
  std::shared_ptr<const Sprite> sprite;
  if (rgba->w != header->width || rgba->h != header->height) {
    error = "decoded size differs from the header's";
  } else {
    std::vector<std::uint8_t> px(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(px.data() + std::size_t(y) * rgba->w * 4,
                  static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                  std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    sprite = Sprite::Create(rgba->w, rgba->h, std::move(px));
  }
  SDL_FreeSurface(rgba);
  return sprite;
}

}  // namespace cs
