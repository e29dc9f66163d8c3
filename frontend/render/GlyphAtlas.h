#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace cs {

// Glyphs of the interface font (regular and bold) rasterised by SDL_ttf on first use, at each pixel size
// asked for, packed into one single-channel texture.
class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // texture corners: top-left, bottom-right
    glm::ivec2 size{0};              // pixels; the box's top is the line's top
    int advance = 0;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int height = 0, lineSkip = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
  };

  // Throws std::runtime_error when SDL_ttf or the fonts are missing.
  GlyphAtlas(std::string regularPath, std::string boldPath);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  Face& FaceFor(bool bold, int pixelSize);
  const Glyph& GlyphFor(Face& face, char32_t code);
  int Kerning(Face& face, char32_t previous, char32_t code) const;
  GLuint texture() const { return texture_; }
  // Starts over when the texture ran full during the last frame; call between frames.
  void TrimIfFull();

 private:
  bool Place(glm::ivec2 size, glm::ivec2& at);

  std::string regularPath_, boldPath_;
  std::map<std::pair<bool, int>, std::unique_ptr<Face>> faces_;
  GLuint texture_ = 0;
  glm::ivec2 shelf_{0};  // next free spot on the current shelf
  int shelfHeight_ = 0;
  bool full_ = false;
};

}  // namespace cs
