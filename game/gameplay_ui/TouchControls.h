#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The race's on-screen controls follow the device the player uses, as the key hints do: the
// pedals and arrows show once a finger touched the screen (or the mouse pressed where they sit),
// and step aside for keys and pads, which have the hint row instead. Where the player chose tilt
// steering and the device can tilt, the roll steers and the arrows go; otherwise the arrows steer.
class TouchControls : public cs::Component {
 public:
  std::vector<cs::Ref<cs::GameObject>> faces;     // the drawn part of each pedal and arrow
  std::vector<cs::Ref<cs::GameObject>> keysOnly;  // what only keys and pads need (the hint row)
  std::vector<cs::Ref<cs::GameObject>> arrows;    // the steering buttons

  void Update() override;

 private:
  int shown_ = -1;  // the touch state last shown: unknown, keys, touch
  int tilt_ = -1;
};

}  // namespace game
