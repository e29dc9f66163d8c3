#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace cs {
class Image;
class MeshRenderer;
}  // namespace cs

namespace game {

// A parking bay: judges whether all four wheels stand inside it, tints its surface by state and
// fills a timer while the car stays parked. It reports the park and a wheel rolling out; what
// they are worth (the result, the sounds) is the session's.
class Parking : public cs::Component {
 public:
  // Four wheels inside fill this much of the timer per fixed step, however many other colliders
  // of the car (or of anything else) overlap the bay: about 1.7 s from empty to full.
  static constexpr float kFillPerStep = 4 * 0.003f;

  std::vector<cs::Material> mat;  // 0 empty, 1 partly in, 2 all four in (filling), 3 parked
  cs::Ref<cs::MeshRenderer> rend;
  cs::Ref<cs::Image> timerImg;  // filled; its parent is the timer display
  // A sign over the bay for each state, so that the states differ in shape as well as in colour.
  cs::Ref<cs::Text> stateMark;
  static constexpr const char* kStateMarks[] = {"P", "!", "\u25d0", "\u2714"};  // P ! ◐ ✔
  bool Wheel_FL = false;
  bool Wheel_FR = false;
  bool Wheel_BL = false;
  bool Wheel_BR = false;
  bool oncePlay = false;  // the park has been reported

  // Whether a full timer counts as a park now; absent, it always does.
  std::function<bool()> takesPark;
  cs::Signal<> parked;     // once per bay, when the timer is first full and a park is taken
  cs::Signal<> wheelLeft;  // a wheel rolled out of the bay

  void FixedUpdate() override;
  void OnTriggerEnter(cs::Collider& other) override;
  void OnTriggerExit(cs::Collider& other) override;

 private:
  bool* WheelFlag(const std::string& tag);
  void ShowMaterial(int index);
  void ShowTimer(bool shown);
  void Parked();
};

}  // namespace game
