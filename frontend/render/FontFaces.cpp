/*
 * Opens the regular and the bold file once through SDL_ttf and reads metrics from them at many
 * sizes. Get makes one Face for each weight and size; faces of one weight share a font, so they go
 * through Sized before reading it, which changes the size only when another face used it last.
 * Glyph and Kerning remember their answers.
 */
#include "frontend/render/FontFaces.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace cs {

struct FontFaces::File {
  TTF_Font* font;
  int pixelSize;  // the size the font is set to now
  ~File() { TTF_CloseFont(font); }
};

FontFaces::FontFaces(const std::string& regularPath, const std::string& boldPath) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  const std::string* paths[] = {&regularPath, &boldPath};
  for (int i = 0; i < 2; ++i) {
    TTF_Font* font = TTF_OpenFont(paths[i]->c_str(), 12);
    if (!font) {
      std::string error = "font " + *paths[i] + ": " + TTF_GetError();
      // The regular font may be open when the bold one fails. It must close before TTF_Quit, and
      // the destructor does not run for a constructor that throws.
      files_[0].reset();
      TTF_Quit();
      throw std::runtime_error(error);
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    files_[i].reset(new File{font, 12});
  }
}

FontFaces::~FontFaces() {
  for (auto& file : files_) file.reset();  // before SDL_ttf lets FreeType go
  TTF_Quit();
}

const FontFaces::Face& FontFaces::Get(bool bold, int pixelSize) {
  // Sizes out of range share a face: 400 gives the one for 300.
  pixelSize = std::clamp(pixelSize, 4, 300);
  // A std::map does not move its entries, so references handed out earlier stay good as sizes are
  // added.
  auto [it, added] = faces_.try_emplace({bold, pixelSize});
  Face& face = it->second;
  if (added) {
    face.file_ = files_[bold ? 1 : 0].get();
    face.pixelSize_ = pixelSize;
    // A size the font cannot take leaves a face that measures and draws nothing, rather than a crash.
    if (TTF_Font* font = face.Sized()) {
      face.height = TTF_FontHeight(font);
      face.lineSkip = TTF_FontLineSkip(font);
      face.ascent = TTF_FontAscent(font);
    } else {
      face.file_ = nullptr;
    }
  }
  return face;
}

TTF_Font* FontFaces::Face::Sized() const {
  if (!file_) return nullptr;
  if (file_->pixelSize != pixelSize_) {
    if (TTF_SetFontSize(file_->font, pixelSize_) != 0) return nullptr;
    file_->pixelSize = pixelSize_;
  }
  return file_->font;
}

const FontFaces::Metrics& FontFaces::Face::Glyph(char32_t code) const {
  auto [it, added] = glyphs_.try_emplace(code);
  if (added) {
    int minx, maxx, miny, maxy, advance;
    TTF_Font* font = Sized();
    // A glyph that cannot be measured keeps its zeros, and is not asked for again.
    if (font && TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) == 0)
      it->second = {advance, maxy, miny};
  }
  return it->second;
}

int FontFaces::Face::Kerning(char32_t previous, char32_t code) const {
  // Packs the pair into one key, `previous` in the upper 32 bits; the order matters.
  auto [it, added] = kerning_.try_emplace(static_cast<std::uint64_t>(previous) << 32 | code);
  if (added) {
    TTF_Font* font = Sized();
    it->second = font ? TTF_GetFontKerningSizeGlyphs32(font, previous, code) : 0;
  }
  return it->second;
}

void FontFaces::Face::InkRange(char32_t code, int& top, int& bottom) const {
  const Metrics& m = Glyph(code);
  top = m.top;
  bottom = m.bottom;
}

}  // namespace cs
