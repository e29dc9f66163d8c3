#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace cs {

// A picture (or a plain colour when there is none) filling the element's rectangle.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float cornerRadius = 0.0f;  // rounded panels, in canvas units

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a NaN counts as 0.
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit at 100 pixels per unit).
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace cs
