#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace cs {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!sprite || !rt) return;
  // 100 pixels per unit is one pixel per canvas unit.
  float unitsPerPixel = 100.0f / sprite->pixelsPerUnit;
  rt->SetSize(glm::vec2(sprite->width, sprite->height) * unitsPerPixel);
}

}  // namespace cs
