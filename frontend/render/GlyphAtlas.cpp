#include "frontend/render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/render/GlProgram.h"

namespace cs {

GlyphAtlas::GlyphAtlas(std::string regularPath, std::string boldPath)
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
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<unsigned char> zeros(static_cast<std::size_t>(kSize) * kSize, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [key, face] : faces_)
    if (face->font) TTF_CloseFont(face->font);
  TTF_Quit();
  if (GlContextCurrent()) glDeleteTextures(1, &texture_);
}

GlyphAtlas::Face& GlyphAtlas::FaceFor(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 300);
  auto& slot = faces_[{bold, pixelSize}];
  if (!slot) {
    slot = std::make_unique<Face>();
    // A missing font was caught at construction; a null face here draws nothing rather than crash.
    slot->font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (slot->font) {
      TTF_SetFontHinting(slot->font, TTF_HINTING_LIGHT);
      slot->height = TTF_FontHeight(slot->font);
      slot->lineSkip = TTF_FontLineSkip(slot->font);
    }
  }
  return *slot;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  constexpr int kPad = 1;
  if (shelf_.x + size.x + kPad > kSize) {
    shelf_ = {0, shelf_.y + shelfHeight_ + kPad};
    shelfHeight_ = 0;
  }
  if (shelf_.y + size.y > kSize || size.x > kSize) return false;
  at = shelf_;
  shelf_.x += size.x + kPad;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(Face& face, char32_t code) {
  auto it = face.glyphs.find(code);
  if (it != face.glyphs.end()) return it->second;
  Glyph& g = face.glyphs[code];
  if (!face.font) return g;
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(face.font, code, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, code, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;  // a space, or a code point the font lacks: advance only
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return g;
  glm::ivec2 at;
  if (!Place({rgba->w, rgba->h}, at)) {
    full_ = true;
    SDL_FreeSurface(rgba);
    return g;
  }
  std::vector<unsigned char> alpha(static_cast<std::size_t>(rgba->w) * rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      alpha[static_cast<std::size_t>(y) * rgba->w + x] =
          static_cast<unsigned char*>(rgba->pixels)[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3];
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, rgba->w, rgba->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  g.size = {rgba->w, rgba->h};
  g.uv0 = glm::vec2(at) / static_cast<float>(kSize);
  g.uv1 = glm::vec2(at + g.size) / static_cast<float>(kSize);
  SDL_FreeSurface(rgba);
  return g;
}

int GlyphAtlas::Kerning(Face& face, char32_t previous, char32_t code) const {
  return face.font ? TTF_GetFontKerningSizeGlyphs32(face.font, previous, code) : 0;
}

void GlyphAtlas::TrimIfFull() {
  if (!full_) return;
  Log::Info("glyph atlas full: starting over");
  for (auto& [key, face] : faces_) face->glyphs.clear();
  shelf_ = {0, 0};
  shelfHeight_ = 0;
  full_ = false;
}

}  // namespace cs
