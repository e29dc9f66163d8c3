#include "frontend/render/FontFaces.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace cs {

FontFaces::FontFaces(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  for (const std::string& path : {regularPath_, boldPath_}) {
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
      std::string error = "font " + path + ": " + TTF_GetError();
      TTF_Quit();
      throw std::runtime_error(error);
    }
    TTF_CloseFont(probe);
  }
}

FontFaces::~FontFaces() {
  for (auto& [key, face] : faces_)
    if (face.font) TTF_CloseFont(face.font);
  TTF_Quit();
}

const FontFaces::Face& FontFaces::Get(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 300);
  auto [it, added] = faces_.try_emplace({bold, pixelSize});
  Face& face = it->second;
  if (added) {
    // A missing font was caught at construction; a null face here draws nothing rather than crash.
    face.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (face.font) {
      TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
      face.height = TTF_FontHeight(face.font);
      face.lineSkip = TTF_FontLineSkip(face.font);
      face.ascent = TTF_FontAscent(face.font);
    }
  }
  return face;
}

int FontFaces::Advance(const Face& face, char32_t code) {
  int minx, maxx, miny, maxy, advance = 0;
  if (!face.font || TTF_GlyphMetrics32(face.font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
  return advance;
}

int FontFaces::Kerning(const Face& face, char32_t previous, char32_t code) {
  return face.font ? TTF_GetFontKerningSizeGlyphs32(face.font, previous, code) : 0;
}

}  // namespace cs

namespace cs {

void FontFaces::InkRange(const Face& face, char32_t code, int& top, int& bottom) {
  int minx, maxx, advance;
  if (!face.font || TTF_GlyphMetrics32(face.font, code, &minx, &maxx, &bottom, &top, &advance) != 0)
    top = bottom = 0;
}

}  // namespace cs
