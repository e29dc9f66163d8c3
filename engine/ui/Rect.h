#pragma once
#include <glm/glm.hpp>

namespace cs {

// An axis-aligned rectangle: x, y is the lower-left corner (y up), like canvas coordinates.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on a shared border hits the element on top.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Shared area, not a shared edge.
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The shared part; empty (no width or no height) where they do not overlap.
  Rect Intersection(const Rect& o) const {
    glm::vec2 lo = glm::max(min(), o.min());
    glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  Rect Inflated(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace cs
