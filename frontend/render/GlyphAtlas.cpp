/*
 * Turns a character of a face into a box in a shared coverage texture, rendering it on the first
 * request and answering from the face's map afterwards. FaceFor supplies the face that GlyphFor
 * takes; on a miss GlyphFor crops the rendered glyph to its ink, has Place reserve a spot and
 * uploads the pixels there. Place may call Grow, which swaps the texture for a taller one. When
 * Place finds no room the glyph stays blank and a flag is raised, on which TrimIfFull later
 * empties the maps and shelves. A GL context must be current from construction on.
 */
#include "frontend/render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/render/GlProgram.h"

namespace cs {

GlyphAtlas::GlyphAtlas(std::string regularPath, std::string boldPath)
    : fonts_(std::move(regularPath), std::move(boldPath)) {
  // Comes before Grow, which attaches its textures to this framebuffer.
  glGenFramebuffers(1, &framebuffer_);
  Grow(kFirstHeight);
}

void GlyphAtlas::Grow(int height) {
  GLuint grown = 0;
  glGenTextures(1, &grown);
  glBindTexture(GL_TEXTURE_2D, grown);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Cleared and copied on the GPU side, between whatever the frame has bound: no texture-sized
  // buffer in memory, and the caller's state as it was.
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  // A scissor box left on would confine the clear to its rectangle and leave undefined texels
  // elsewhere.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The old texture becomes the read source while the new one, still bound, receives the copy. The
  // constructor's call has nothing to copy.
  if (texture_) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kWidth, height_);
    glDeleteTextures(1, &texture_);
    Log::Debug("glyph atlas: " + std::to_string(kWidth) + " x " + std::to_string(height) + " texels");
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  texture_ = grown;
  height_ = height;
}

GlyphAtlas::~GlyphAtlas() {
  if (!GlContextCurrent()) return;
  glDeleteTextures(1, &texture_);
  glDeleteFramebuffers(1, &framebuffer_);
}

GlyphAtlas::Face& GlyphAtlas::FaceFor(bool bold, int pixelSize) {
  // Clamped before the lookup, so sizes 2 and 4 share one face instead of filling the atlas twice.
  pixelSize = std::clamp(pixelSize, 4, 300);
  auto& slot = faces_[{bold, pixelSize}];
  if (!slot) {
    slot = std::make_unique<Face>();
    slot->metrics = &fonts_.Get(bold, pixelSize);
  }
  return *slot;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  constexpr int kPad = 1;
  if (size.x > kWidth) return false;
  // The lowest shelf tall enough with room left; else the last one, grown taller (nothing lies
  // below it); else a new one.
  auto room = [&](const Shelf& s) { return s.x + size.x <= kWidth; };
  Shelf* shelf = nullptr;
  for (Shelf& s : shelves_)
    if (s.height >= size.y && room(s) && (!shelf || s.height < shelf->height)) shelf = &s;
  if (!shelf && !shelves_.empty() && room(shelves_.back())) {
    shelf = &shelves_.back();
    if (shelf->y + size.y > kMaxHeight) return false;
    // Keeps bottom_ at the last shelf's y + height + kPad: a shelf at 0 grown from 12 to 15 rows
    // moves it from 13 to 16.
    bottom_ += size.y - shelf->height;
    shelf->height = size.y;
  }
  if (!shelf) {
    if (bottom_ + size.y > kMaxHeight) return false;
    shelf = &shelves_.emplace_back(Shelf{bottom_, size.y, 0});
    bottom_ += size.y + kPad;
  }
  // Doubles until the glyph fits: y 120 plus 20 rows needs 140, so 128 becomes 256. The checks
  // above cap the need at kMaxHeight, itself a doubling of kFirstHeight.
  int height = height_;
  while (shelf->y + size.y > height) height *= 2;
  if (height != height_) Grow(height);
  at = {shelf->x, shelf->y};
  shelf->x += size.x + kPad;
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(Face& face, char32_t code) {
  auto it = face.glyphs.find(code);
  if (it != face.glyphs.end()) return it->second;
  // Stored before rendering, so a failure is remembered as a blank glyph and not retried on each
  // call.
  Glyph& g = face.glyphs[code];
  TTF_Font* font = face.metrics->Sized();
  if (!font) return g;
  g.advance = face.metrics->Advance(code);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;  // a space, or a code point the font lacks: advance only
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return g;
  auto alphaAt = [rgba](int x, int y) {
    return static_cast<unsigned char*>(rgba->pixels)[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3];
  };
  // The ink's box: the rows and columns with any coverage at all.
  glm::ivec2 low(rgba->w, rgba->h), high(-1);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y)) {
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
      }
  // Both bounds are inclusive: ink in columns 3 to 7 is 5 wide. Without ink this is meaningless,
  // so the test below checks high first.
  const glm::ivec2 size = high - low + 1;
  glm::ivec2 at;
  if (high.x < 0 || !Place(size, at)) {  // no ink (a space), or no room
    full_ = full_ || high.x >= 0;
    SDL_FreeSurface(rgba);
    return g;
  }
  std::vector<unsigned char> alpha(static_cast<std::size_t>(size.x) * size.y);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      alpha[static_cast<std::size_t>(y) * size.x + x] = alphaAt(low.x + x, low.y + y);
  // Bound only after Place, which may have replaced texture_.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  g.size = size;
  g.offset = low;
  // Kept in texels so that growth doesn't invalidate them: row 64 is 0.5 at height 128 and 0.25 at
  // 256.
  g.uv0 = glm::vec2(at);
  g.uv1 = glm::vec2(at + g.size);
  SDL_FreeSurface(rgba);
  return g;
}

int GlyphAtlas::Kerning(Face& face, char32_t previous, char32_t code) const {
  return face.metrics->Kerning(previous, code);
}

void GlyphAtlas::TrimIfFull() {
  if (!full_) return;
  Log::Info("glyph atlas full: starting over");
  // Faces survive, so references to them stay good, but those to glyphs do not. Glyphs left blank
  // for lack of room get another try.
  for (auto& [key, face] : faces_) face->glyphs.clear();
  shelves_.clear();
  bottom_ = 0;
  full_ = false;
}

}  // namespace cs
