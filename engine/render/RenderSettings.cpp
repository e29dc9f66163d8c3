/*
 * Finds the scene's RenderSettings, or falls back to one shared, unchanging set of defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace cs {

const RenderSettings& RenderSettings::Of(const Engine& engine) {
  static const RenderSettings defaults;
  const RenderSettings* s = engine.FindObjectOfType<RenderSettings>();
  return s ? *s : defaults;
}

}  // namespace cs
