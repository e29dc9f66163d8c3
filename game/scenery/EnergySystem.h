#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
}

namespace game {

// A saved meter shown as a fill: full at totalEnergy.
class EnergySystem : public cs::Component {
 public:
  float totalEnergy = 10.0f;
  float currEnergy = 2.0f;
  cs::Ref<cs::Image> filler;

  void OnEnable() override;
  void Start() override;
  void UpdateEnergy(float value);

 private:
  void UpdateMeter();
};

}  // namespace game
