/*
 * Breaks a label's text into lines and places them in its rectangle. FitText tries font sizes from
 * large to small, has LayOutText lay the text out at each, and keeps the first layout that passes
 * Fits. Glyphs are measured in font pixels and divided by `scale`, so a layout holds canvas units,
 * with y growing upwards and lines stored from the top down. Bounds and InkBounds measure a
 * finished layout and depend on that order.
 */
#include "frontend/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextCatalogue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cs {

// Decodes UTF-8; a malformed byte becomes U+FFFD rather than ending the label.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string counts as malformed: 0xC3 as the last byte has
    // extra = 1 and i + 1 equals the size. The added 1 lets a final ASCII byte through.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(ok ? c : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so 0xC3 followed by "A" still shows the
    // "A".
    i += ok ? extra + 1 : 1;
  }
  return out;
}

float TextPixelsPerUnit(float canvasScale, const RectTransform& rt) {
  // The matrix's first column is the label's x axis on the canvas, so its length is the horizontal
  // zoom. A zoom of 1.3 rounds to 1.25; a shrunk label keeps the plain canvas scale.
  const float zoom = glm::length(glm::vec2(rt.LocalToCanvas()[0]));
  return zoom > 1.0f ? canvasScale * std::round(zoom * 8.0f) / 8.0f : canvasScale;
}

std::string ShownText(const Text& text) {
  auto* catalogue = TextCatalogue::Instance();
  return catalogue && text.translate ? catalogue->Translate(text.text) : text.text;
}

Rect TextLayout::Bounds() const {
  if (lines.empty()) return {};
  float left = lines[0].left, right = left;
  for (const Line& l : lines) {
    left = std::min(left, l.left);
    right = std::max(right, l.left + l.width);
  }
  // Tops of 100, 80 and 60 with a glyph height of 16 give a bottom of 44 and a height of 56.
  const float top = lines[0].top, bottom = lines.back().top - glyphHeight;
  return {left, bottom, right - left, top - bottom};
}

Rect TextLayout::InkBounds(const FontFaces::Face& face, float scale) const {
  Rect box = Bounds();
  float top = -1e9f, bottom = 1e9f;
  for (const Line& l : lines)
    for (char32_t c : l.chars) {
      int above = 0, below = 0;
      face.InkRange(c, above, below);
      if (above == below) continue;  // a space
      const float baseline = l.top - static_cast<float>(face.ascent) / scale;
      top = std::max(top, baseline + static_cast<float>(above) / scale);
      bottom = std::min(bottom, baseline + static_cast<float>(below) / scale);
    }
  // No glyph had ink, so both limits still hold their starting values; the result has no height.
  if (top < bottom) return {box.x, box.y, box.width, 0.0f};
  return {box.x, bottom, box.width, top - bottom};
}

bool TextLayout::Fits(const Rect& r, float scale) const {
  const Rect b = Bounds();
  const float pixel = 1.0f / scale;
  return b.width <= r.width + pixel && (lines.size() <= 1 || b.height <= r.height + pixel);
}

TextLayout FitText(const Text& text, const std::string& shown, FontFaces& fonts, float scale) {
  const float designed = static_cast<float>(text.fontSize) * scale;
  const float wanted = designed * std::max(Text::SizeScale(), 1.0f);
  const RectTransform* rt = text.rectTransform();
  // From the player's text size down in steps of a twentieth of the label's own size: above its
  // own size the lines must keep inside the box both ways, so a larger text never spills onto
  // what is around it; at and below it a single line may stand taller than its box, as designed.
  const int steps = static_cast<int>(std::ceil((wanted - designed) / (0.05f * designed) - 1e-3f)) + 5;
  TextLayout layout;
  for (int step = 0; step <= steps; ++step) {
    const float pixels = std::max(wanted - 0.05f * designed * static_cast<float>(step), 0.75f * designed);
    const int size = std::max(1, static_cast<int>(std::lround(pixels)));
    layout = LayOutText(text, shown, fonts.Get(text.bold, size), scale);
    layout.pixelSize = size;
    if (!rt) break;
    const Rect r = rt->rect();
    const bool grown = static_cast<float>(size) > std::lround(designed) + 0.5f;
    // Fits excuses a single line's height, so a grown label has its height checked again here. If
    // no size passes, the last and smallest layout is returned.
    if (layout.Fits(r, scale) && (!grown || layout.Bounds().height <= r.height + 1.0f / scale)) break;
  }
  return layout;
}

TextLayout LayOutText(const Text& text, const std::string& shown, const FontFaces::Face& face, float scale) {
  TextLayout layout;
  const RectTransform* rt = text.rectTransform();
  if (!rt || shown.empty()) return layout;
  const Rect r = rt->rect();
  auto width = [&](const std::u32string& line) {
    int w = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
      w += face.Advance(line[i]) + (i ? face.Kerning(line[i - 1], line[i]) : 0);
    return w;
  };
  std::vector<std::u32string> lines;
  const float maxWidth = r.width * scale;
  std::u32string all = DecodeUtf8(shown);
  // Running while start equals the size keeps the empty line after a final '\n': "A\n" gives "A"
  // and "".
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    std::u32string paragraph = all.substr(start, end - start);
    start = end + 1;
    if (!text.wrap) {
      lines.push_back(paragraph);
      continue;
    }
    std::u32string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      std::size_t space = paragraph.find(U' ', at);
      if (space == std::u32string::npos) space = paragraph.size();
      std::u32string word = paragraph.substr(at, space - at);
      std::u32string candidate = line.empty() ? word : line + U' ' + word;
      // An empty line takes a word of any width, so a word wider than the box stands alone and
      // overflows; Fits then reports it and FitText goes smaller.
      if (!line.empty() && static_cast<float>(width(candidate)) > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    lines.push_back(line);
  }

  layout.lineHeight = static_cast<float>(face.lineSkip) * text.lineSpacing / scale;
  layout.glyphHeight = static_cast<float>(face.height) / scale;
  // The loop above adds at least one line, so the subtraction cannot wrap below zero.
  const float blockHeight = layout.lineHeight * static_cast<float>(lines.size() - 1) + layout.glyphHeight;
  // Alignment counts along rows of three from the top left: 5 is column 2, row 1, the right edge
  // at middle height.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  float top = row == 0 ? r.y + r.height : row == 1 ? r.center().y + blockHeight * 0.5f : r.y + blockHeight;
  for (std::u32string& chars : lines) {
    float w = static_cast<float>(width(chars)) / scale;
    float pen = column == 0 ? r.x : column == 1 ? r.center().x - w * 0.5f : r.x + r.width - w;
    // whole pixels keep the glyphs crisp
    layout.lines.push_back(
        {std::move(chars), std::round(pen * scale) / scale, std::round(top * scale) / scale, w});
    top -= layout.lineHeight;
  }
  return layout;
}

}  // namespace cs
