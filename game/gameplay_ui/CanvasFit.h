#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class RectTransform;
}

namespace game {

// Keeps the whole 1280 x 720 layout on screen at any window shape: a window narrower than the
// layout scales with its width, a wider one with its height, so nothing is ever cut off.
// A canvas with a portrait width lays itself out anew on a screen taller than wide (a phone held
// upright): the canvas is that many units wide, so its words stay readable, and the elements
// given a portrait place move there; they go back to their own places in landscape.
class CanvasFit : public cs::Component {
 public:
  struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
  };
  static constexpr glm::vec2 kLandscape{1280.0f, 720.0f};

  float portraitWidth = 0.0f;  // canvas units; 0 keeps the landscape layout in portrait too

  // For elements anchored at a point (as the scene kit makes them); the place they have now is
  // their landscape one.
  void PlaceInPortrait(cs::RectTransform* element, const Placement& portrait);
  bool portrait() const { return portrait_ == 1; }

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  struct Placed {
    cs::Ref<cs::RectTransform> element;
    Placement landscape, portrait;
  };
  void Fit();
  void Apply();

  std::vector<Placed> placed_;
  int portrait_ = -1;  // not laid out yet
};

}  // namespace game
