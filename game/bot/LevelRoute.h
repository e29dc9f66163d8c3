#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The way through a level, on its root: the guide arrow's markers, and for the driving bot the
// same points kept as positions (markers vanish when driven through) plus the bay to park in.
// When the level is switched on it hands its markers to every car's guide arrow, the bay last:
// the arrow points at the bay once the markers are behind, and keeps clear of it on screen.
class LevelRoute : public cs::Component {
 public:
  std::vector<cs::Ref<cs::GameObject>> markers;
  std::vector<glm::vec3> points;
  glm::vec3 bayCenter{0.0f};
  cs::Ref<cs::GameObject> bay;
  bool reverseIn = false;

  void OnEnable() override;
};

}  // namespace game
