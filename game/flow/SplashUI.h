#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Text;
}

namespace game {

// The splash of the start scene: a tap goes straight to the menu, once.
class SplashUI : public cs::Component {
 public:
  cs::Ref<cs::Text> Loading_txt;
  bool isSceneClicked = false;

  void Start() override;
  void SceneChange();
};

}  // namespace game
