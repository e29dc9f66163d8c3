/*
 * Draws the 2D interface as batches of triangles blended in canvas order. Draw walks the active
 * canvases; DrawImage, DrawText and DrawFocusOutline turn graphics into quads, Add appends those
 * as vertices, and Flush uploads and draws what has gathered. The queue is shared state:
 * batchKind_, batchTexture_, canvasSize_ and pixelsPerUnit_ are read only at Flush and hold for
 * the whole batch, so they may change only while nothing is queued. Size, corner radius and sweep
 * travel in the vertices instead, which lets graphics of different shapes share a draw.
 */
#include "frontend/render/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/FontFinder.h"
#include "frontend/render/TextLayout.h"

namespace cs {
namespace {

// Coverage at or below this is not drawn at all.
constexpr float kInvisibleAlpha = 0.002f;

// Positions come in canvas units with the origin at the lower left: on a canvas 800 wide, x = 600
// gives 600 / 800 * 2 - 1 = 0.5 in clip space. The shape and sweep are flat because all the
// vertices of a quad carry the same values.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aSweep;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vSweep;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vSweep = aSweep;
  gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader per kind of graphic, because a software rasteriser runs both sides of every branch
// on every pixel: a flat panel must not pay for a texture lookup and an arc tangent it never uses.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;  // half size, corner radius, 1 for glyphs
flat in vec4 vSweep;  // 1 for a radial fill, fill amount, start angle, 1 for clockwise; 2 for a ring, its width
uniform sampler2D uTexture;
uniform sampler2D uGlyphAtlas;
uniform vec2 uGlyphScale;  // glyph corners come in texels
uniform float uPixelsPerUnit;
out vec4 fragColor;
void main() {
#if defined(GLYPH)
  vec4 c = vec4(vColor.rgb, vColor.a * texture(uGlyphAtlas, vUv * uGlyphScale).r);
#else
#if defined(PICTURE)
  vec4 c = texture(uTexture, vUv) * vColor;
#else
  vec4 c = vColor;
#endif
  float radius = vShape.z;
  if (radius > 0.0) {
    vec2 q = abs(vLocal) - vShape.xy + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= clamp(0.5 - d * uPixelsPerUnit, 0.0, 1.0);
    if (vSweep.x > 1.5) c.a *= clamp(0.5 + (d + vSweep.y) * uPixelsPerUnit, 0.0, 1.0);
  }
#endif
#if defined(RADIAL)
  if (vSweep.x > 0.5 && vSweep.x < 1.5) {
    float a = atan(vLocal.y, vLocal.x);
    float swept = mod(vSweep.w > 0.5 ? vSweep.z - a : a - vSweep.z, 6.2831853);
    if (swept > vSweep.y * 6.2831853) discard;
  }
#endif
  if (c.a <= 0.002) discard;  // kInvisibleAlpha
  fragColor = c;
}
)";

// The defines of each GlUiPass::Kind, in its order.
constexpr const char* kKindDefines[] = {"#define GLYPH\n", "", "#define PICTURE\n",
                                        "#define PICTURE\n#define RADIAL\n"};

// What a software driver compiles a shader for: the kind and, for a picture, its sampling (the
// one-texel white picture filters by nearest texel, the others linearly) and whether its sides are
// powers of two.
int StateKey(int kind, const Sprite* sprite) {
  // Each kind owns eight keys, so the flags below never run into the next kind. A radial picture
  // (kind 3) of 64 by 48 gives 24 + 4 + 2 + 0 = 30; a radial fill without a picture gives 24.
  if (!sprite) return kind * 8;
  // A power of two has a single bit set: 64 & 63 is 0, while 48 & 47 is 32. Zero would pass the
  // bit test, hence the check for n > 0.
  auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  return kind * 8 + 4 + (pot(sprite->width) ? 2 : 0) + (pot(sprite->height) ? 1 : 0);
}

}  // namespace

// Needs a current GL context, as the buffers and the white texel are made here; the shaders wait
// for their first use in Program.
GlUiPass::GlUiPass() : atlas_(FindUiFont(false), FindUiFont(true)) {
  ReleaseFontSearch();
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attribute numbers must match the layout locations in kUiVertex, and the component counts
  // the members of Vertex. The vertex array records these pointers together with vbo_, so Draw
  // only has to bind vao_.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, sweep)));
  glBindVertexArray(0);
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUiPass::~GlUiPass() {
  // Deleting GL objects needs a current context, so without one the names are left alone.
  if (!GlContextCurrent()) return;
  for (auto& [id, sprite] : sprites_) glDeleteTextures(1, &sprite.texture);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// A sprite whose pixels are empty counts as no picture, so its image is drawn in plain colour.
bool GlUiPass::HasPicture(const Image& image) {
  return image.sprite && !image.sprite->pixels.empty();
}

// Uploads a sprite on first use and finds it by id afterwards, so pixels changed later under the
// same id are not uploaded again. Images without a picture get the white texel, which leaves their
// colour as it is when multiplied.
GLuint GlUiPass::SpriteTexture(const Image& image) {
  if (!HasPicture(image)) return white_;
  auto it = sprites_.find(image.sprite->id);
  if (it != sprites_.end()) return it->second.texture;
  const Sprite& s = *image.sprite;
  SpriteUpload& entry = sprites_[s.id];
  // Only a weak reference: the cache does not keep the sprite alive, and Draw deletes the texture
  // once the sprite has expired.
  entry.sprite = image.sprite;
  glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Reads width * height * 4 bytes, so the sprite's pixels must hold at least that many.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, s.pixels.data());
  // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // With the default repeat, linear filtering at a border would mix in texels from the opposite
  // edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return entry.texture;
}

GlProgram& GlUiPass::Program(Kind kind) {
  auto& program = programs_[static_cast<int>(kind)];
  if (!program) {
    static constexpr const char* kNames[] = {"ui glyphs", "ui flat", "ui picture", "ui radial"};
    // The #version line has to come before everything else in a shader, so the defines go between
    // it and the shared body.
    const std::string fragment =
        std::string("#version 330 core\n") + kKindDefines[static_cast<int>(kind)] + kUiFragment;
    program = std::make_unique<GlProgram>(kNames[static_cast<int>(kind)], kUiVertex, fragment.c_str());
    program->Use();
    // Sampler units are kept by the program, so setting them once is enough. Pictures use unit 0
    // and the atlas unit 1, so changing the picture does not unbind the atlas.
    program->Set("uTexture", 0);
    program->Set("uGlyphAtlas", 1);
  }
  return *program;
}

GlUiPass::Kind GlUiPass::KindOf(const Image& image) {
  // Tested before the picture, since a radial fill needs the sweep code even without one; it then
  // samples the white texel.
  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360)
    return Kind::Radial;
  return HasPicture(image) ? Kind::Picture : Kind::Flat;
}

// Draws one invisible quad for each shader and sampling state not met before, so that compiling
// happens here and not in the middle of later frames. preparedStates_ remembers what is done, so a
// repeated call draws only new states. The vertex array and blending must already be set, as Draw
// does.
void GlUiPass::Prepare(const Canvas& canvas) {
  auto* engine = Engine::Instance();
  if (!engine) return;
  DrawStats* frameStats = std::exchange(stats_, nullptr);  // not the frame's own draws
  canvasSize_ = canvas.size();
  pixelsPerUnit_ = canvas.scaleFactor();
  // A texel-sized quad with no alpha: the shader drops every pixel of it.
  auto draw = [&](Kind kind, GLuint texture) {
    quads_.assign(1, {{0.0f, 0.0f, 1.0f, 1.0f}, {0, 0}, {1, 1}});
    Add(kind, glm::mat3(1.0f), {0, 0}, quads_, glm::vec4(0.0f), glm::vec4(0.0f),
        {kind == Kind::Radial ? 1.0f : 0.0f, 0.5f, 0.0f, 1.0f});
    // Set after Add, because a Flush inside Add clears it.
    batchTexture_ = texture;
    Flush();
  };
  if (!engine->FindObjectsOfType<Text>(true).empty() &&
      preparedStates_.insert(StateKey(static_cast<int>(Kind::Glyph), nullptr)).second)
    draw(Kind::Glyph, 0);
  for (const Image* image : engine->FindObjectsOfType<Image>(true)) {
    const Kind kind = KindOf(*image);
    // A flat image samples nothing, so its key carries no picture, even though SpriteTexture still
    // returns the white texel for it.
    const Sprite* sampled = kind != Kind::Flat && HasPicture(*image) ? image->sprite.get() : nullptr;
    if (preparedStates_.insert(StateKey(static_cast<int>(kind), sampled)).second)
      draw(kind, SpriteTexture(*image));
  }
  stats_ = frameStats;
}

// Turns each quad into two triangles. The centre is in the same local units as the quads, and the
// offset from it is stored untransformed, so rounded corners and sweeps turn and scale with the
// graphic. A change of kind flushes here; changes of picture, clip and canvas are the callers'
// duty.
void GlUiPass::Add(Kind kind, const glm::mat3& toCanvas, glm::vec2 center, const std::vector<Quad>& quads,
                   glm::vec4 color, glm::vec4 shape, glm::vec4 sweep) {
  if (kind != batchKind_) Flush();
  batchKind_ = kind;
  for (const Quad& q : quads) {
    glm::vec2 lo = q.area.min(), hi = q.area.max();
    auto v = [&](glm::vec2 p, glm::vec2 uv) {
      vertices_.push_back({glm::vec2(toCanvas * glm::vec3(p, 1.0f)), uv, p - center, color, shape, sweep});
    };
    glm::vec2 ll = lo, lr{hi.x, lo.y}, ur = hi, ul{lo.x, hi.y};
    // Canvas y runs up while v runs down the picture, so the lower corners take uv1.y and the
    // upper ones uv0.y.
    glm::vec2 tll{q.uv0.x, q.uv1.y}, tlr = q.uv1, tur{q.uv1.x, q.uv0.y}, tul = q.uv0;
    v(ll, tll), v(lr, tlr), v(ur, tur);
    v(ll, tll), v(ur, tur), v(ul, tul);
  }
}

void GlUiPass::Flush() {
  // Returning early also leaves batchTexture_ as it was; only a real draw clears it.
  if (vertices_.empty()) return;
  // The atlas may have grown (a new texture) since the last draw.
  if (atlas_.texture() != boundAtlas_) {
    boundAtlas_ = atlas_.texture();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, boundAtlas_);
    glActiveTexture(GL_TEXTURE0);
  }
  GlProgram& program = Program(batchKind_);
  program.Use();
  program.Set("uCanvasSize", canvasSize_);
  program.Set("uPixelsPerUnit", pixelsPerUnit_);
  // Read at draw time and not when the text is laid out, so glyph corners kept in texels are
  // scaled by the atlas as it is now.
  if (batchKind_ == Kind::Glyph) program.Set("uGlyphScale", atlas_.texelScale());
  if (batchKind_ == Kind::Picture || batchKind_ == Kind::Radial) glBindTexture(GL_TEXTURE_2D, batchTexture_);
  // Zero means no picture is queued, which DrawImage relies on when it decides whether to flush.
  batchTexture_ = 0;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Gives the buffer new storage for each batch, so the driver need not wait for an earlier draw
  // still reading the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  if (stats_) {
    stats_->drawCalls++;
    stats_->triangles += static_cast<int>(vertices_.size() / 3);
  }
  vertices_.clear();
}

void GlUiPass::DrawImage(const Image& image) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  Rect area = rt->rect();
  const glm::vec2 center = area.center();
  Quad q{area, {0, 0}, {1, 1}};
  const Sprite* sprite = image.sprite.get();
  if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
    float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    glm::vec2 size = area.size();
    // The box's longer side gives way. A 200 by 100 sprite has aspect 2: in a 300 by 100 box it
    // becomes 200 by 100, in a 100 by 100 box 100 by 50.
    size = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    q.area = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  }
  const float fill = image.fillAmount();
  const bool filled = image.type == Image::Type::Filled;
  const Kind kind = KindOf(image);
  const bool radial = kind == Kind::Radial;
  if (filled && fill <= 0.0f) return;
  if (filled && image.fillMethod == Image::FillMethod::Horizontal) {
    // The picture is cropped, not squeezed, so area and uv shrink together. At width 200 and fill
    // 0.25 the cut is 150: from the right, x moves by 150 and u starts at 0.75; from the left, u
    // ends at 0.25. Either way 50 units remain.
    float cut = q.area.width * (1.0f - fill);
    if (image.fillOrigin == Image::Right) {
      q.area.x += cut;
      q.uv0.x = 1.0f - fill;
    } else {
      q.uv1.x = fill;
    }
    q.area.width -= cut;
  } else if (filled && image.fillMethod == Image::FillMethod::Vertical) {
    // The same crop with v running down: at fill 0.25 a fill from the top keeps v 0 to 0.25, and
    // one from the bottom keeps 0.75 to 1.
    float cut = q.area.height * (1.0f - fill);
    if (image.fillOrigin == Image::Top) {
      q.area.y += cut;
      q.uv1.y = fill;
    } else {
      q.uv0.y = 1.0f - fill;
    }
    q.area.height -= cut;
  }
  // Angles of the radial origins: bottom, right, top, left.
  constexpr float kStart[] = {-glm::half_pi<float>(), 0.0f, glm::half_pi<float>(), glm::pi<float>()};
  // Taken after the fill has trimmed the area, so a narrow bar stays a valid rounded box: radius
  // 30 on 100 by 40 becomes 20, and on a sliver 10 wide it becomes 5.
  const float radius = std::min(image.cornerRadius, 0.5f * std::min(q.area.width, q.area.height));
  const glm::vec4 shape{q.area.size() * 0.5f, radius, 0.0f};
  // The origin is a plain integer, so it is clamped to stay inside the four-entry table.
  const glm::vec4 sweep{radial ? 1.0f : 0.0f, fill, kStart[std::clamp(image.fillOrigin, 0, 3)],
                        image.fillClockwise ? 1.0f : 0.0f};
  // One picture per draw: what is queued with another one goes first.
  const GLuint texture = SpriteTexture(image);
  if (batchTexture_ && batchTexture_ != texture) Flush();
  quads_.assign(1, q);
  // Rounded corners follow the visible (filled) part; the radial sweep turns about the whole.
  Add(kind, rt->LocalToCanvas(), radial ? center : q.area.center(), quads_, image.DrawColor(), shape, sweep);
  // Must follow Add: if the kind changed, the Flush there has just reset it to zero.
  batchTexture_ = texture;
}

void GlUiPass::DrawFocusOutline(const RectTransform& target) {
  // A light ring inside a dark one, a little clear of the button and rounded as it is: one of the
  // two stands out on any button colour and on any background.
  constexpr float kGap = kFocusGap, kLight = kFocusLight, kDark = kFocusDark;
  const Rect r = target.rect();
  const auto* image = target.gameObject().GetComponent<Image>();
  const float corner =
      image ? std::clamp(image->cornerRadius, 0.0f, 0.5f * std::min(r.width, r.height)) : 0.0f;
  // The inset is the gap between the button's edge and the ring's inner edge. With corner 8, inset
  // 2 and width 3, the outer box grows by 5 on each side and its radius becomes 13, so the curves
  // stay concentric. The shader hollows out the box only when the radius is above zero, so a
  // square button relies on the added distance.
  auto ring = [&](float inset, float width, glm::vec4 color) {
    const float out = inset + width;
    Rect o{r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
    quads_.assign(1, {o, {0, 0}, {1, 1}});
    Add(Kind::Flat, target.LocalToCanvas(), o.center(), quads_, color,
        glm::vec4(o.size() * 0.5f, corner + out, 0.0f), glm::vec4(2.0f, width, 0.0f, 0.0f));
  };
  ring(kGap, kLight, {1.0f, 1.0f, 1.0f, 1.0f});
  ring(kGap + kLight, kDark, {0.02f, 0.02f, 0.05f, 1.0f});
}

void GlUiPass::DrawText(const Canvas& canvas, const Text& text) {
  const RectTransform* rt = text.rectTransform();
  if (!rt || text.text.empty()) return;
  // The scale is a divisor below, so the canvas factor going into it is kept above zero.
  const float scale = TextPixelsPerUnit(std::max(canvas.scaleFactor(), 1e-3f), *rt);  // pixels per unit
  // Layout is measured in the font's pixels and divided by the scale to get canvas units: at scale
  // 2, an advance of 13 pixels moves the pen by 6.5 units.
  const TextLayout layout = FitText(text, ShownText(text), atlas_.fonts(), scale);
  GlyphAtlas::Face& face = atlas_.FaceFor(text.bold, layout.pixelSize);
  const Rect r = rt->rect();
  quads_.clear();
  for (const TextLayout::Line& line : layout.lines) {
    float pen = line.left;
    for (std::size_t i = 0; i < line.chars.size(); ++i) {
      if (i) pen += static_cast<float>(atlas_.Kerning(face, line.chars[i - 1], line.chars[i])) / scale;
      const GlyphAtlas::Glyph& g = atlas_.GlyphFor(face, line.chars[i]);
      const glm::vec2 size = glm::vec2(g.size) / scale, offset = glm::vec2(g.offset) / scale;
      // A glyph without width, such as a space, adds no quad but still moves the pen.
      if (g.size.x > 0)
        quads_.push_back({{pen + offset.x, line.top - offset.y - size.y, size.x, size.y}, g.uv0, g.uv1});
      pen += static_cast<float>(g.advance) / scale;
    }
  }

  const glm::mat3 toCanvas = rt->LocalToCanvas();
  const glm::vec4 color = text.DrawColor();
  auto pass = [&](glm::vec2 offset, glm::vec4 tint) {
    glm::mat3 shifted = toCanvas;
    // With a third component of 0 the offset is rotated and scaled but not translated, so shadow
    // and outline follow a turned or scaled text.
    shifted[2] += toCanvas * glm::vec3(offset, 0.0f);
    Add(Kind::Glyph, shifted, r.center(), quads_, glm::vec4(glm::vec3(tint), tint.a * color.a), {0, 0, 0, 1},
        {});
  };
  const glm::vec2 d = text.effectDistance;
  // Later triangles cover earlier ones, so the shadow goes first, then eight outline copies around
  // the text, and the face last. All reuse the same quads and share a batch.
  if (text.shadow) pass(d, text.shadowColor);
  if (text.outline)
    for (glm::vec2 o : {glm::vec2(d.x, d.y),
                        {-d.x, d.y},
                        {d.x, -d.y},
                        {-d.x, -d.y},
                        {d.x, 0},
                        {-d.x, 0},
                        {0, d.y},
                        {0, -d.y}})
      pass(o, text.outlineColor);
  pass({0, 0}, color);
}

void GlUiPass::Draw(glm::ivec2 viewport, DrawStats& stats) {
  stats_ = &stats;
  // Done before anything is queued, since queued glyph quads hold positions in the atlas.
  atlas_.TrimIfFull();
  // Comes before the early return, so textures of expired sprites are freed even when no canvas is
  // active.
  std::erase_if(sprites_, [](auto& entry) {
    if (!entry.second.sprite.expired()) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
  std::vector<Canvas*> canvases = Canvas::ActiveCanvasesInDrawOrder();
  if (canvases.empty()) return;
  const RectTransform* outline = nullptr;
  if (auto* engine = Engine::Instance())
    if (auto* focus = engine->GetSystem<FocusNavigator>(); focus && focus->outlined())
      outline = focus->outlined()->GetComponent<RectTransform>();
  glViewport(0, 0, viewport.x, viewport.y);
  glDisable(GL_DEPTH_TEST);
  // A mirrored transform reverses the winding of its triangles, and culling could then drop them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Other code may have used texture unit 1 since the last frame, so the first Flush is made to
  // bind the atlas again.
  boundAtlas_ = 0;
  glBindVertexArray(vao_);
  // Compares the canvases and their order, so graphics added to an unchanged list do not trigger
  // it; their shaders are then compiled at first use.
  if (canvases != preparedFor_) {
    Prepare(*canvases.front());
    preparedFor_ = canvases;
  }
  // Everything between changes of canvas, clip, kind or picture is one draw: triangles of a draw
  // blend in the order they are listed, so the picture is the same as one draw per graphic.
  std::optional<glm::ivec4> scissor;
  glDisable(GL_SCISSOR_TEST);
  for (Canvas* canvas : canvases) {
    const float scale = canvas->scaleFactor();
    canvasSize_ = canvas->size();
    pixelsPerUnit_ = scale;
    canvas->ForEachGraphicInDrawOrder([&](Graphic& g, const Rect* clip) {
      std::optional<glm::ivec4> wanted;
      // Clips come in canvas units and glScissor takes whole pixels: at scale 1.5, x = 11 becomes
      // 16 and a width of 21 becomes 32.
      if (clip)
        wanted = glm::ivec4(static_cast<GLint>(std::floor(clip->x * scale)),
                            static_cast<GLint>(std::floor(clip->y * scale)),
                            static_cast<GLsizei>(std::ceil(clip->width * scale)),
                            static_cast<GLsizei>(std::ceil(clip->height * scale)));
      if (wanted != scissor) {
        // The queued triangles belong to the old clip, so they are drawn before the scissor
        // changes.
        Flush();
        scissor = wanted;
        if (scissor) {
          glEnable(GL_SCISSOR_TEST);
          glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
      }
      // The shader drops every pixel this faint, so a fully faded graphic (a fader at rest)
      // would cost a pass over its whole area for nothing.
      if (g.DrawColor().a <= kInvisibleAlpha) return;
      if (auto* image = dynamic_cast<Image*>(&g))
        DrawImage(*image);
      else if (auto* text = dynamic_cast<Text*>(&g))
        DrawText(*canvas, *text);
    });
    // The next canvas overwrites the size and scale that this batch still needs.
    Flush();
    if (outline && outline->canvas() == canvas) {
      // The outline reaches beyond its button, so it is drawn unclipped, over its own canvas but
      // under later ones. Resetting the record keeps it in step with the disabled test for the
      // next canvas.
      scissor.reset();
      glDisable(GL_SCISSOR_TEST);
      DrawFocusOutline(*outline);
      Flush();
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace cs
