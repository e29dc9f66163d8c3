#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

// Shows the privacy notice on some of the times its panel is shown, until the player agrees:
// once, then not for the next DelayNextToShow showings, and so on, counted for the whole run.
class PolicyPopUp : public cs::Component {
 public:
  static int PopUpEnablingCounter;

  cs::Prefab notice;
  cs::Ref<cs::GameObject> popUpParent;
  int DelayNextToShow = 3;

  void OnEnable() override;
};

}  // namespace game
