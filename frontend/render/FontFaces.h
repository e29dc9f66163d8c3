#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace cs {

// The interface font (regular and bold) at each pixel size asked for: the metrics that lay labels
// out, with or without a GL context. SDL_ttf opens each file once and changes its size as a size
// is asked for; each size keeps the metrics read so far, so laying out a frame's labels again reads
// no font at all, and a label fitted through several sizes costs a few numbers each, not a font.
class FontFaces {
  struct File;

 public:
  struct Metrics {
    int advance = 0;
    int top = 0, bottom = 0;  // how far the ink reaches above and below (negative) the baseline
  };
  class Face {
   public:
    int height = 0, lineSkip = 0, ascent = 0;
    bool valid() const { return file_ != nullptr; }  // false when the size could not be set
    int Advance(char32_t code) const { return Glyph(code).advance; }
    int Kerning(char32_t previous, char32_t code) const;
    // How far the glyph's ink reaches above (top) and below (bottom, negative) the baseline, in pixels.
    void InkRange(char32_t code, int& top, int& bottom) const;
    // The file's font set to this face's size, for drawing a glyph; null for a face that is not valid.
    TTF_Font* Sized() const;

   private:
    friend class FontFaces;
    const Metrics& Glyph(char32_t code) const;

    File* file_ = nullptr;
    int pixelSize_ = 0;
    mutable std::unordered_map<char32_t, Metrics> glyphs_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
  };

  // Throws std::runtime_error when SDL_ttf or the fonts are missing.
  FontFaces(const std::string& regularPath, const std::string& boldPath);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  const Face& Get(bool bold, int pixelSize);

 private:
  std::unique_ptr<File> files_[2];  // regular, bold
  std::map<std::pair<bool, int>, Face> faces_;
};

}  // namespace cs
