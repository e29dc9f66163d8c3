#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The way along an endless piece for the driving bot, in the piece's own space, from its entry to
// its far end; the bot joins the routes of the pieces in the order they are placed.
class TrackRoute : public cs::Component {
 public:
  std::vector<glm::vec3> points;
};

}  // namespace game
