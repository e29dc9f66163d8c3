#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A showcase turned by dragging across it, and slowly turning by itself otherwise.
class CharacterRotation : public cs::Component {
 public:
  float speed = 2.0f;
  cs::Ref<cs::GameObject> target;  // set in the scene; the turn is always of this object

  // The first touch moved this far horizontally (canvas units) during this frame.
  void TouchMoved(float horizontal);

  void Update() override;
  void LateUpdate() override;

 private:
  float touchDelta_ = 0.0f;
  bool touchMoving_ = false;
};

}  // namespace game
