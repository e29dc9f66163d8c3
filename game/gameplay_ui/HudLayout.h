#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace cs {
class Canvas;
class RectTransform;
}  // namespace cs

namespace game {

// Lays the race's cards out for the screen they are on. Each stack of cards moves as one: down
// clear of the ad banners, right of the top-left corner the web page keeps for its full-screen
// button. On a phone, upright or on its side, the cards are kPhoneZoom larger than designed, so
// that their captions read at a glance; from there they grow with the player's text size, each
// about the screen edge it is anchored to, as far as they stay on screen, clear of each other and
// of the touch buttons: the stacks in turns, a step each, until none has room for another.
class HudLayout : public cs::Component {
 public:
  static constexpr float kPhoneZoom = 1.5f;

  struct Stack {
    std::vector<cs::Ref<cs::RectTransform>> cards;  // anchored where their pivots are
    // Lines under the cards that move down as the cards grow, at their own size; they keep their
    // room while hidden, as they come and go during the race.
    std::vector<cs::Ref<cs::RectTransform>> below;
    bool zooms = true;  // on a phone
    bool grows = true;  // with the text size
  };
  std::vector<Stack> stacks;
  std::vector<cs::Ref<cs::RectTransform>> buttons;  // the touch buttons: the stacks keep off them
  float margin = 8.0f;                              // canvas units kept from a banner

  void LateUpdate() override;

  // The stack that holds the card, or null.
  Stack* StackOf(const cs::GameObject& card);

 private:
  struct Element {
    cs::Ref<cs::RectTransform> rt;
    glm::vec2 base{0.0f};  // its own place in the layout the canvas has now
    glm::vec2 set{0.0f};   // where it was put last
  };
  struct Laid {
    std::vector<Element> cards, below;
    bool zooms = true, grows = true;
    float bottom = 0.0f;  // the cards' lowest edge at their designed size and place
  };
  // What the layout is worked out from; while it stays the same, so does the layout.
  struct Inputs {
    glm::vec2 screen{0.0f};
    float pointPixels = 0.0f, textScale = 0.0f;
    bool phone = false;
    std::vector<cs::Rect> banners;  // in canvas units
    std::vector<bool> shown;
    bool operator==(const Inputs&) const = default;
  };
  // Takes the elements' places anew where another layout moved them; true when any moved.
  bool Collect();
  Inputs Read(const cs::Canvas& canvas) const;
  void Place(std::size_t i, float zoom);
  // How many times the elements run into each other, a banner, the page's corner or the screen's edge.
  int Clashes() const;

  std::vector<Laid> laid_;
  std::vector<float> zooms_;
  Inputs inputs_;
  cs::Rect room_, corner_;
};

}  // namespace game
