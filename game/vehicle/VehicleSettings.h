#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The small panel on which the player picks the steering method.
class VehicleSettings : public cs::Component {
 public:
  // "tilt" stores tilt steering; anything else, "Tilt" included, stores buttons. Hides the panel.
  void ControlSelection(const std::string& choice);
};

}  // namespace game
