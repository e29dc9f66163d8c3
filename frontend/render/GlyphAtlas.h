#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/FontFaces.h"
#include "frontend/render/Gl.h"

namespace cs {

// Glyphs of the interface font (regular and bold) rasterised by SDL_ttf on first use, at each pixel size
// asked for, packed into one single-channel texture. The texture starts small and doubles its height
// as glyphs fill it, keeping every glyph where it was, so it holds only the sizes in use. Each glyph
// keeps only its ink's box, on the lowest shelf it fits, so small glyphs fill the rows left beside
// large ones.
class GlyphAtlas {
 public:
  static constexpr int kWidth = 2048;
  static constexpr int kFirstHeight = 128;
  static constexpr int kMaxHeight = 2048;

  struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // corners in texels: top-left, bottom-right
    glm::ivec2 size{0};              // of the ink's box, in pixels
    glm::ivec2 offset{0};            // of the ink's box from the pen and the line's top, in pixels (down)
    int advance = 0;
  };
  struct Face {
    const FontFaces::Face* metrics = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
  };

  // Throws std::runtime_error when SDL_ttf or the fonts are missing.
  GlyphAtlas(std::string regularPath, std::string boldPath);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  Face& FaceFor(bool bold, int pixelSize);
  FontFaces& fonts() { return fonts_; }
  const Glyph& GlyphFor(Face& face, char32_t code);
  int Kerning(Face& face, char32_t previous, char32_t code) const;
  // The texture changes when it grows, even halfway through a frame: bind it for each draw.
  GLuint texture() const { return texture_; }
  // From texels to texture coordinates, for the texture as it is now.
  glm::vec2 texelScale() const { return 1.0f / glm::vec2(kWidth, height_); }
  // Starts over when the texture ran full during the last frame; call between frames.
  void TrimIfFull();

 private:
  bool Place(glm::ivec2 size, glm::ivec2& at);
  void Grow(int height);  // to `height` texels, the glyphs copied over and the rest clear

  FontFaces fonts_;
  std::map<std::pair<bool, int>, std::unique_ptr<Face>> faces_;
  struct Shelf {
    int y, height, x;  // x: where its next glyph goes
  };
  GLuint texture_ = 0, framebuffer_ = 0;
  int height_ = 0;
  std::vector<Shelf> shelves_;
  int bottom_ = 0;  // the first row below every shelf
  bool full_ = false;
};

}  // namespace cs
