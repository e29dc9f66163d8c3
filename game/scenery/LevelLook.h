#pragma once
#include "engine/core/Component.h"
#include "game/content/LevelCatalog.h"

namespace game {

// On a level's root: when the level is switched on it sets the scene's sky, sun, ambient light
// and fog to the level's own, and lights the cars' headlights on a night level.
class LevelLook : public cs::Component {
 public:
  LookData look;

  void OnEnable() override;
};

}  // namespace game
