#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps the whole 1280 x 720 layout on screen at any window shape: a window narrower than the
// layout scales with its width, a wider one with its height, so nothing is ever cut off.
class CanvasFit : public cs::Component {
 public:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace game
