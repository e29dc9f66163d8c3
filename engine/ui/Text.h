#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Graphic.h"

namespace cs {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label. The renderer lays out and draws the string inside the element's rectangle, in the
// player's language (see TextCatalogue): `text` holds the game's English wording.
class Text : public Graphic {
 public:
  std::string text;
  bool translate = true;  // false for names that are the same in every language (cars, other games)
  int fontSize = 28;      // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;  // wrap at the rectangle's width; otherwise one line per '\n', overflowing
  float lineSpacing = 1.0f;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};  // of the outline and the shadow, in canvas units

  Text() { raycastTarget = false; }  // labels on buttons let the press through to the button

  // The player's text size, a factor on every label's fontSize on top of the canvas's own scale.
  static void SetSizeScale(float scale) { sizeScale_ = scale; }
  static float SizeScale() { return sizeScale_; }

 private:
  static inline float sizeScale_ = 1.0f;
};

}  // namespace cs
