#pragma once
#include "engine/core/Component.h"

namespace game {

// Tells the DanceController of its object whenever the animator leaves a state.
class StateBehaviour : public cs::Component {
 public:
  float animatorTime = 0.0f;

  void Awake() override;
};

}  // namespace game
