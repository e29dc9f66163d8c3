#pragma once
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "frontend/render/FontFaces.h"

namespace cs {

class RectTransform;
class Text;

// Where a label's lines fall inside its rectangle, in the rectangle's own canvas units: what the
// renderer draws and what a check of cut or overlapping text measures.
struct TextLayout {
  struct Line {
    std::u32string chars;
    float left = 0.0f, top = 0.0f, width = 0.0f;  // on whole pixels
  };
  std::vector<Line> lines;
  float lineHeight = 0.0f;
  float glyphHeight = 0.0f;  // of one line's box
  // The box of the lines (each line's width, the block's height) in the rectangle's units.
  Rect Bounds() const;
  // The box of the ink alone: from the highest glyph's top to the lowest one's bottom.
  Rect InkBounds(const FontFaces::Face& face, float scale) const;
  // Within the rectangle `r` to a pixel: as wide at most, and as high unless it is one line.
  bool Fits(const Rect& r, float scale) const;
  int pixelSize = 0;  // of the font the lines were laid out in
};

// Window pixels per unit of the label's own rectangle, for laying its lines out: the canvas's scale,
// times the label's own zoom where a card is grown (in eighths, so a popping tween makes few sizes).
float TextPixelsPerUnit(float canvasScale, const RectTransform& rt);
// The label's string as the player reads it: in the chosen language unless it is a name.
std::string ShownText(const Text& text);
// Decodes UTF-8; a malformed byte becomes U+FFFD rather than ending the label.
std::u32string DecodeUtf8(const std::string& s);
// Lines: one per '\n', each broken at spaces to fit the rectangle when the label wraps.
TextLayout LayOutText(const Text& text, const std::string& shown, const FontFaces::Face& face, float scale);
// Laid out at the player's text size times the label's size where that fits the label's box both
// ways, else as large as fits, never smaller than the label's own size unless even that does not
// fit; then a step smaller (to three quarters of it), where a longer word of another language
// would not fit its box.
TextLayout FitText(const Text& text, const std::string& shown, FontFaces& fonts, float scale);

}  // namespace cs
