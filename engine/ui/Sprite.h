#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace cs {

// A picture shared by the images that show it. Pixels are RGBA8, rows from the top; they do not
// change after creation, so the renderer can upload once and cache by `id`.
struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  std::uint64_t id = 0;              // unique per created sprite, never reused
  glm::vec4 border{0.0f};            // sliced drawing: left, bottom, right, top in pixels
  glm::vec2 pivot{0.5f};             // 0..1, from the lower-left corner
  float pixelsPerUnit = 100.0f;

  // Fails (returns null) when the pixel buffer does not match the size.
  static std::shared_ptr<const Sprite> Create(int width, int height, std::vector<std::uint8_t> pixels);
  // A plain one-colour picture, for panels and tests.
  static std::shared_ptr<const Sprite> Solid(int width, int height, glm::u8vec4 rgba);
};

}  // namespace cs
