#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace cs {

class Graphic;

// The root of a UI tree. Its children are laid out in canvas units: a reference resolution of
// 1280 x 720 scaled to the window, matching the window's width, its height, or a mix of both.
// Canvases are drawn in order of sortingOrder (higher on top; equal orders in creation order), so
// an overlay canvas sits above the game's screens. A canvas inside another canvas is drawn and
// hit as part of its parent's tree; only root canvases sort.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 1.0f;  // 0: scale with width, 1: with height, between: a mix
  int sortingOrder = 0;

  // The window size in pixels, shared by every canvas; the front end sets it on resize.
  static void SetScreenSize(int width, int height);
  static glm::vec2 ScreenSize();
  // Window pixels per point (a CSS pixel on a page, a pixel on most desktops): what a layout for
  // fingers and eyes measures by. The front end sets it with the size.
  static void SetPixelsPerPoint(float pixelsPerPoint);
  static float PixelsPerPoint();

  float scaleFactor() const;  // window pixels per canvas unit
  glm::vec2 size() const;     // the canvas in canvas units
  Rect rect() const { return {0.0f, 0.0f, size().x, size().y}; }

  // Window pixels have their origin top-left with y down, as the window system reports them;
  // canvas units have theirs lower-left with y up.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

  // Visits the enabled graphics of active objects, back to front: parents before their children,
  // children in sibling order. `clip`, when not null, is the canvas rectangle that masks the
  // graphic (the intersection of the RectMasks above it).
  void ForEachGraphicInDrawOrder(const std::function<void(Graphic&, const Rect* clip)>& visit) const;

  // The active canvases of the running engine, back to front.
  static std::vector<Canvas*> ActiveCanvasesInDrawOrder();
};

}  // namespace cs
