#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Rect.h"
#include "frontend/render/Gl.h"
#include "frontend/render/GlProgram.h"
#include "frontend/render/GlyphAtlas.h"

namespace cs {

class Canvas;
struct Sprite;
class Image;
class RectTransform;
class Text;

// The UI on top of the 3D view: every active canvas back to front, its images (flat colour,
// rounded corners, pictures, horizontal, vertical and radial fill) and labels (glyph atlas,
// alignment, wrapping, outline and shadow), masked by their scroll viewports, and the ring that
// shows which button keys and pads have in focus.
class GlUiPass {
 public:
  // How far the focus ring reaches out of the focused element, in its own units; it is drawn over
  // everything else on its canvas.
  static constexpr float kFocusGap = 5.0f, kFocusLight = 4.0f, kFocusDark = 3.0f;
  static constexpr float kFocusReach = kFocusGap + kFocusLight + kFocusDark;
  // Throws std::runtime_error when no font can be found or opened.
  GlUiPass();
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  void Draw(glm::ivec2 viewport, DrawStats& stats);

 private:
  struct Vertex {
    glm::vec2 position;  // canvas units
    glm::vec2 uv;
    glm::vec2 local;  // from the element's centre, in its own units
    glm::vec4 color;
    glm::vec4 shape;  // half size, corner radius, 1 for glyphs
    glm::vec4 sweep;  // 1 for a radial fill, fill amount, start angle, 1 for clockwise
  };
  struct Quad {
    Rect area;           // in the element's own space
    glm::vec2 uv0, uv1;  // texture at the area's upper-left and lower-right corners
  };

  void DrawImage(const Image& image);
  void DrawText(const Canvas& canvas, const Text& text);
  void DrawFocusOutline(const RectTransform& target);  // the focus of keys and pads
  // Which shader draws a graphic: glyphs from the atlas, flat colour, a picture, a radial fill.
  enum class Kind { Glyph, Flat, Picture, Radial };
  GlProgram& Program(Kind kind);  // compiled when first needed
  static Kind KindOf(const Image& image);
  static bool HasPicture(const Image& image);  // else it draws with the white texel
  // Draws once, unseen, each state of the shaders that the loaded UI can draw, shown or hidden: a
  // software driver compiles a shader for each state on its first draw, which took over 10 ms of
  // a race's frame when the first radial fill showed; a scene load's frame pays for it instead.
  void Prepare(const Canvas& canvas);
  // Queues quads in one kind, colour and shape; Flush draws what is queued in one call.
  void Add(Kind kind, const glm::mat3& toCanvas, glm::vec2 center, const std::vector<Quad>& quads,
           glm::vec4 color, glm::vec4 shape, glm::vec4 sweep);
  void Flush();
  DrawStats* stats_ = nullptr;  // of the frame being drawn
  GLuint SpriteTexture(const Image& image);

  std::unique_ptr<GlProgram> programs_[4];
  std::vector<Canvas*> preparedFor_;  // the canvases of the last Prepare, compared only
  std::set<int> preparedStates_;      // see StateKey
  GlyphAtlas atlas_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint batchTexture_ = 0;  // the picture of what is queued, 0 while only glyphs are
  GLuint boundAtlas_ = 0;    // the atlas texture bound for this frame's draws
  Kind batchKind_ = Kind::Flat;
  glm::vec2 canvasSize_{1.0f};  // of the canvas being drawn
  float pixelsPerUnit_ = 1.0f;
  // Pictures uploaded once per sprite, dropped when the last image lets go of it.
  struct SpriteUpload {
    std::weak_ptr<const Sprite> sprite;
    GLuint texture = 0;
  };
  std::unordered_map<std::uint64_t, SpriteUpload> sprites_;
  std::vector<Vertex> vertices_;
  std::vector<Quad> quads_;
};

}  // namespace cs
