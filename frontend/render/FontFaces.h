#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace cs {

// The interface font (regular and bold) opened by SDL_ttf at each pixel size asked for: the
// metrics that lay labels out, with or without a GL context.
class FontFaces {
 public:
  struct Face {
    TTF_Font* font = nullptr;  // null when the size could not be opened: such a face measures nothing
    int height = 0, lineSkip = 0, ascent = 0;
  };

  // Throws std::runtime_error when SDL_ttf or the fonts are missing.
  FontFaces(std::string regularPath, std::string boldPath);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  const Face& Get(bool bold, int pixelSize);
  static int Advance(const Face& face, char32_t code);
  static int Kerning(const Face& face, char32_t previous, char32_t code);
  // How far the glyph's ink reaches above (top) and below (bottom, negative) the baseline, in pixels.
  static void InkRange(const Face& face, char32_t code, int& top, int& bottom);

 private:
  std::string regularPath_, boldPath_;
  std::map<std::pair<bool, int>, Face> faces_;
};

}  // namespace cs
