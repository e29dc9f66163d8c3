#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class TweenRotation;
}

namespace game {

// A barrier that swings open while the car is inside its volume and closes behind it.
class Gate : public cs::Component {
 public:
  std::vector<cs::Ref<cs::TweenRotation>> gate;  // one per moving part; forward opens it

  void OnTriggerEnter(cs::Collider& other) override;
  void OnTriggerExit(cs::Collider& other) override;

 private:
  void Swing(bool open);
};

}  // namespace game
