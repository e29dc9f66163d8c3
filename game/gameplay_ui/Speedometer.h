#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
class Text;
}  // namespace cs

namespace game {

// The speed of the car being driven in km/h, and its gear: "D" going forward, a red "R" while it
// backs up, so reversing into a bay is never a guess.
class Speedometer : public cs::Component {
 public:
  static constexpr float kGearSwitch = 1.0f;  // km/h either way that changes the gear shown

  cs::Ref<cs::Text> speedText;
  cs::Ref<cs::Text> gearText;
  cs::Ref<cs::Image> gearBadge;

  void Update() override;

  bool reversing() const { return reversing_; }

 private:
  void Show(int kmh, bool reversing);

  int shownKmh_ = -1;
  bool reversing_ = false;
  bool shown_ = false;
};

}  // namespace game
