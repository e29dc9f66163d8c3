#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace game {

// Keeps the car on the garage's turntable in the largest room the car screen leaves free between
// its cards and buttons (and the banners), whatever the window's shape. The camera keeps its angle
// on the car and slides across, nearer or farther, until the car turned any way fills `fill` of
// that room's width or height, centred in it.
class ShowcaseFraming : public cs::Component {
 public:
  cs::Ref<cs::GameObject> showcase;  // the turntable; its active child is the car shown
  cs::Ref<cs::GameObject> screen;    // the car screen: its elements and its canvas's are kept clear of
  float fill = 0.8f;
  float margin = 12.0f;                    // canvas units kept from the cards
  float nearest = 4.0f, farthest = 40.0f;  // metres from the car

  void LateUpdate() override;

 private:
  // The room the car is framed in, window pixels from the lower-left corner; empty when the
  // screen does not show. Worked out anew only when the window or what it leaves free changes.
  cs::Rect Room(glm::vec2 window);
  // Whether the car fits the room from `distance` away, and the eye that centres it there.
  bool Fits(float distance, glm::vec2 window, const cs::Rect& room, glm::vec3& eye) const;

  std::vector<cs::Rect> taken_;
  glm::vec2 window_{0.0f};
  cs::Rect room_;

  glm::vec3 centre_{0.0f};  // the middle of the space the car sweeps as it turns
  float radius_ = 0.0f, halfHeight_ = 0.0f;
};

}  // namespace game
