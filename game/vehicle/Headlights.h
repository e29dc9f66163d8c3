#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class PointLight;
}  // namespace cs

namespace game {

// A car's headlight beam, off by day; a night level switches it on.
class Headlights : public cs::Component {
 public:
  std::vector<cs::Ref<cs::PointLight>> beams;

  void SetOn(bool on);
  bool on() const { return on_; }

 private:
  bool on_ = false;
};

}  // namespace game
