#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class RectTransform;
}

namespace game {

// Tells the race camera which part of the screen the heads-up display leaves free, from the
// cards shown now along the top, the bottom and the left edge, and which bay to frame with the
// car in the top-down view.
class HudFreeArea : public cs::Component {
 public:
  std::vector<cs::Ref<cs::RectTransform>> top, bottom, left;
  float margin = 12.0f;  // canvas units kept from the cards

  void LateUpdate() override;
};

}  // namespace game
