/*
 * Finds the scene's sun by asking the engine for a Light.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace cs {

Light* Light::Sun(const Engine& engine) {
  return engine.FindObjectOfType<Light>();
}

}  // namespace cs
