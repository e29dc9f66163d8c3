#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The trigger of an endless piece: the car driving into it has the next piece placed at
// `nextPoint`. Its own object is the marker that is hidden once it has fired.
class SpawnNextTrackEvent : public cs::Component {
 public:
  bool collided = false;  // when set, the trigger is inert
  cs::Ref<cs::GameObject> nextPoint;
  cs::Ref<cs::GameObject> checkPoint;  // optional; the progress target while this piece is the newest

  void OnTriggerEnter(cs::Collider& other) override;
};

}  // namespace game
