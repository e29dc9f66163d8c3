/*
 * Picks the canvas's scaling axis by comparing the window's aspect ratio with the layout's.
 */
#include "game/gameplay_ui/CanvasFit.h"

#include "engine/ui/Canvas.h"

namespace game {

void CanvasFit::Fit() {
  auto* canvas = GetComponent<cs::Canvas>();
  if (!canvas) return;
  glm::vec2 screen = cs::Canvas::ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  glm::vec2 reference = canvas->referenceResolution;
  // A 1024 x 768 window gives 1.33 against 1.78 for 1280 x 720, so width decides.
  bool narrower = screen.x / screen.y < reference.x / reference.y;
  canvas->matchWidthOrHeight = narrower ? 0.0f : 1.0f;
}

}  // namespace game
