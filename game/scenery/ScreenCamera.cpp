/*
 * Compares the screen's active state with whileHidden, so one inequality covers both modes.
 */
#include "game/scenery/ScreenCamera.h"

#include "engine/render/Camera.h"

namespace game {

void ScreenCamera::Follow() {
  auto* camera = GetComponent<cs::Camera>();
  auto* s = screen.get();
  if (!camera || !s) return;
  camera->SetEnabled(s->activeInHierarchy() != whileHidden);
}

}  // namespace game
