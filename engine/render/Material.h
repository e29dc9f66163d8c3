#pragma once
#include <glm/glm.hpp>

namespace cs {

// How a surface looks: a flat colour lit by the sun and the sky, plus light of its own.
// An alpha below 1 draws it see-through, after everything solid.
struct Material {
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};
  bool unlit = false;  // drawn in its colour alone: signs, markers, lamp glass

  bool transparent() const { return color.a < 0.999f; }

  static Material Solid(const glm::vec3& rgb) { return Material{glm::vec4(rgb, 1.0f)}; }
  static Material Glass(const glm::vec3& rgb, float alpha) { return Material{glm::vec4(rgb, alpha)}; }
  static Material Glow(const glm::vec3& rgb) { return Material{glm::vec4(rgb, 1.0f), rgb, true}; }
};

}  // namespace cs
