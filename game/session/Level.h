#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The description on a level's root object: where the car starts, where it is going, how long
// it has and what it pays.
class Level : public cs::Component {
 public:
  cs::Ref<cs::GameObject> vehiclePos;  // start pose, also the respawn point without a checkpoint
  cs::Ref<cs::GameObject> endingPos;   // the progress bar measures the distance to it
  float time = 100.0f;
  int coinReward = 3000;

  // A level the scene does not expect to play is built as its root alone and carries the rest of
  // its building here; BuildContent runs it once, before the level is first switched on.
  std::function<void()> content;
  void BuildContent();
};

}  // namespace game
