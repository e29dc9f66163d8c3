#pragma once
#include "engine/core/Component.h"

namespace game {

// Put on a loading screen: the full-screen promotion comes up with the screen and goes with it,
// so it never outlives the wait into the next scene.
class LoadingPromotion : public cs::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
