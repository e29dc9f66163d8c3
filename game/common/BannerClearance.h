#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Canvas;
class RectTransform;
struct Rect;
}  // namespace cs

namespace game {

// Keeps a UI element out of the strips the ad banners on screen cover: it moves down just far
// enough to clear them, and back up when they go. Its followers move with it, so a stack of
// elements under it keeps its spacing. A card that `fits` is shrunk into the room under the
// banner instead where moving it would push its bottom off the screen; such a card also grows
// about its centre with the player's text size, as far as the canvas holds it, so its words
// have the room to grow into.
class BannerClearance : public cs::Component {
 public:
  float margin = 8.0f;  // canvas units between a banner and the element
  bool fits = false;
  std::vector<cs::Ref<cs::RectTransform>> followers;

  void Start() override;
  void LateUpdate() override;

  // How far down the element is moved now, in canvas units.
  float shift() const { return shift_; }

 private:
  void Apply(float shift, float scale = 1.0f);
  // The scale of a card that fits, from its designed rectangle: a card larger than the screen (a
  // phone's) shrinks to fit it whole; one with room to spare grows with the text size, as far as
  // the room allows.
  float Whole(const cs::Canvas& canvas, const cs::Rect& own) const;

  std::vector<glm::vec2> Positions();

  std::vector<glm::vec2> base_;    // the element's and its followers' own positions
  std::vector<glm::vec2> placed_;  // where this last put them
  float shift_ = 0.0f;
  bool started_ = false;
};

}  // namespace game
