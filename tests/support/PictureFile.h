#pragma once
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/prefs/DurableFile.h"
#include "engine/render/PictureDecoder.h"

namespace cs::test {

// A PNG or JPEG file the game wrote (a screenshot), read back by the game's own decoder into an
// RGBA surface; null when it does not decode.
inline SDL_Surface* LoadPicture(const std::filesystem::path& file) {
  std::string error;
  auto bytes = ReadWholeFile(file, error, std::size_t(512) << 20);
  if (!bytes) return nullptr;
  PictureLimits limits;
  limits.maxBytes = bytes->size();
  limits.maxSide = 16384;
  limits.maxPixels = 16384LL * 16384;
  auto picture =
      DecodePicture({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, limits, error);
  if (!picture) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < picture->height; ++y)
    std::memcpy(static_cast<unsigned char*>(s->pixels) + std::size_t(y) * s->pitch,
                picture->pixels.data() + std::size_t(y) * picture->width * 4,
                std::size_t(picture->width) * 4);
  return s;
}

}  // namespace cs::test
