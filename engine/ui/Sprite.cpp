/*
 * Builds immutable sprites, checking the buffer size and giving each a fresh id; Solid fills a
 * buffer and hands it to Create.
 */
#include "engine/ui/Sprite.h"

#include <atomic>

namespace cs {

namespace {
std::atomic<std::uint64_t> nextSpriteId{0};
}

std::shared_ptr<const Sprite> Sprite::Create(int width, int height, std::vector<std::uint8_t> pixels) {
  // Widening before multiplying keeps a large picture's byte count from overflowing int.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
    return nullptr;
  auto s = std::make_shared<Sprite>();
  s->width = width;
  s->height = height;
  s->pixels = std::move(pixels);
  // Counts from 1, which leaves 0 to a Sprite not made here; the atomic keeps ids unique across
  // threads.
  s->id = ++nextSpriteId;
  return s;
}

std::shared_ptr<const Sprite> Sprite::Solid(int width, int height, glm::u8vec4 rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = rgba.r;
    px[i + 1] = rgba.g;
    px[i + 2] = rgba.b;
    px[i + 3] = rgba.a;
  }
  return Create(width, height, std::move(px));
}

}  // namespace cs
