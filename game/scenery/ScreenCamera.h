#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Makes the camera on its object the eye only while a screen shows (or, with whileHidden, only
// while it does not), so each screen of a scene can look at its own part of the world.
class ScreenCamera : public cs::Component {
 public:
  cs::Ref<cs::GameObject> screen;
  bool whileHidden = false;

  void Awake() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace game
