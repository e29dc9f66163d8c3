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
// upright): the canvas is that many units wide, so its words stay readable (wider where a portrait
// height is given and the screen is too short for it), and the elements given a portrait place
// move there. A canvas with a phone height does the same on a landscape screen of a phone's size:
// a layout of the landscape's shape that many units high fits whole (fewer units than 720 make
// each one larger, so words and buttons made for a desktop window are large enough for eyes and
// thumbs), and the elements given a phone place move there. They go back to their own places on
// a desktop-sized landscape window.
class CanvasFit : public cs::Component {
 public:
  enum class Layout { Landscape, Portrait, Phone };
  struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    int fontSize = 0;  // of the element's label; 0 keeps the one it has
    float scale = 1.0f;
    // A layout without room for the element: it is shown in the layouts not hiding it, and only
    // an element some layout hides is shown or hidden by its layout.
    bool hidden = false;
  };
  static constexpr glm::vec2 kLandscape{1280.0f, 720.0f};
  // A landscape window shorter than this many points is a phone's.
  static constexpr float kPhoneShortSide = 560.0f;
  // Points square at the screen's top-left corner that the web page's full-screen button takes
  // (with a little room round it): no button or word of the game goes there.
  static constexpr float kPageCorner = 48.0f;

  float portraitWidth = 0.0f;   // canvas units; 0 keeps the landscape layout in portrait too
  float portraitHeight = 0.0f;  // the least a portrait layout needs; 0 for one that fits any height
  float phoneHeight = 0.0f;     // canvas units; 0 keeps the landscape layout on a phone on its side

  // For elements anchored at a point (as the scene kit makes them); the place they have now is
  // their landscape one, and the one they keep in a layout they are given no place in.
  void Place(Layout layout, cs::RectTransform* element, const Placement& place);

  // The layout the canvas has now.
  Layout layout() const { return layout_; }

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  struct Placed {
    cs::Ref<cs::RectTransform> element;
    Placement places[3];
    glm::vec2 anchorMax;  // its own, for one that stretches
    bool given[3] = {true, false, false};
  };
  void Fit();
  void Apply();

  std::vector<Placed> placed_;
  Layout layout_ = Layout::Landscape;
  bool laidOut_ = false;
};

}  // namespace game
