/*
 * Copies a level's stored look into the scene's render settings and sun whenever the component is
 * enabled, so the level enabled last decides. A scene without either object just skips that part.
 */
#include "game/scenery/LevelLook.h"

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/vehicle/Headlights.h"

namespace game {

void LevelLook::OnEnable() {
  cs::Engine& engine = cs::Engine::Current();
  if (auto* air = engine.FindObjectOfType<cs::RenderSettings>()) {
    air->skyTop = look.skyTop;
    air->skyHorizon = look.skyHorizon;
    air->ambientSky = look.ambientSky;
    air->ambientGround = look.ambientGround;
    air->fogColor = look.fogColor;
    air->fogDensity = look.fogDensity;
  }
  if (auto* sun = cs::Light::Sun(engine)) {
    sun->color = look.sunColor;
    sun->intensity = look.sunIntensity;
    sun->shadows = look.shadows;
    sun->transform().SetEulerAngles({look.sunPitch, look.sunYaw, 0.0f});
  }
  // Passing the flag itself, not only true, lets a day level put out headlights that a night level
  // lit.
  for (Headlights* car : engine.FindObjectsOfType<Headlights>(true)) car->SetOn(look.night);
}

}  // namespace game
