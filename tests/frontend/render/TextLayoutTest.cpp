#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/FontFaces.h"
#include "frontend/render/FontFinder.h"
#include "frontend/render/TextLayout.h"

namespace {

class TextSizeLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      fonts = std::make_unique<cs::FontFaces>(cs::FindUiFont(false), cs::FindUiFont(true));
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }
  void TearDown() override { cs::Text::SetSizeScale(1.0f); }

  // A 30-unit label drawn one pixel per unit, in a box of `size`.
  int PixelSizeIn(glm::vec2 size, float textScale, const char* words = "PLAY") {
    cs::Text::SetSizeScale(textScale);
    auto* rt = cs::RectTransform::Create("Label", nullptr);
    rt->sizeDelta = size;
    auto* text = rt->gameObject().AddComponent<cs::Text>();
    text->text = words;
    text->fontSize = 30;
    const cs::TextLayout layout = cs::FitText(*text, words, *fonts, 1.0f);
    const cs::Rect box = rt->rect(), lines = layout.Bounds();
    if (textScale > 1.0f && layout.pixelSize > 30) {
      EXPECT_LE(lines.height, box.height + 1.0f) << "a grown label spills out of its box";
      EXPECT_LE(lines.width, box.width + 1.0f);
    }
    return layout.pixelSize;
  }

  cs::Engine engine;
  std::unique_ptr<cs::FontFaces> fonts;
};

// Words grow by the text size as far as their box allows both ways, and never shrink below their
// own size for it: the size only ever makes words larger.
TEST_F(TextSizeLayout, ALabelGrowsAsFarAsItsBoxAllowsAndNeverBelowItsOwnSize) {
  const struct {
    glm::vec2 box;
    float textScale;
    int low, high;  // the pixel size laid out, inclusive
  } cases[] = {
      {{400, 100}, 1.0f, 30, 30}, {{400, 100}, 1.25f, 37, 38},
      {{400, 100}, 1.5f, 45, 45}, {{400, 40}, 1.5f, 31, 35},  // as tall as fits
      {{400, 20}, 1.5f, 30, 30},  // a box lower than its own line keeps the designed size
      {{90, 100}, 1.5f, 30, 40},  // as wide as fits
      {{60, 100}, 1.5f, 23, 29},  // too narrow even at its own size: smaller, as at 100 %
  };
  for (const auto& c : cases) {
    const int size = PixelSizeIn(c.box, c.textScale);
    EXPECT_GE(size, c.low) << c.box.x << " x " << c.box.y << " at " << c.textScale;
    EXPECT_LE(size, c.high) << c.box.x << " x " << c.box.y << " at " << c.textScale;
  }
  EXPECT_EQ(PixelSizeIn({60, 100}, 1.5f), PixelSizeIn({60, 100}, 1.0f));
}

// One font per file changes size as sizes are asked for: what a size measures must not depend on
// which sizes were measured before it, so each answer matches a font that only ever had that size.
TEST_F(TextSizeLayout, EachSizeMeasuresAsIfItWereTheOnlyOne) {
  const std::u32string words = U"Wave AV Tj";
  auto measure = [&](cs::FontFaces& faces, bool bold, int size) {
    const cs::FontFaces::Face& face = faces.Get(bold, size);
    std::vector<int> out = {face.height, face.lineSkip, face.ascent};
    for (std::size_t i = 0; i < words.size(); ++i) {
      int top = 0, bottom = 0;
      face.InkRange(words[i], top, bottom);
      out.insert(out.end(),
                 {face.Advance(words[i]), top, bottom, i ? face.Kerning(words[i - 1], words[i]) : 0});
    }
    return out;
  };
  const struct {
    bool bold;
    int size;
  } sizes[] = {{false, 14}, {true, 14}, {false, 48}, {true, 31}, {false, 14}};
  std::vector<std::vector<int>> interleaved;
  for (const auto& s : sizes) {
    // A second face of another size between the two reads of this one's glyphs.
    fonts->Get(!s.bold, s.size + 9).Advance(U'Q');
    interleaved.push_back(measure(*fonts, s.bold, s.size));
  }
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    cs::FontFaces alone(cs::FindUiFont(false), cs::FindUiFont(true));
    EXPECT_EQ(interleaved[i], measure(alone, sizes[i].bold, sizes[i].size)) << sizes[i].size;
  }
  EXPECT_NE(interleaved[0], interleaved[2]) << "sizes 14 and 48 measured alike";
}

}  // namespace
