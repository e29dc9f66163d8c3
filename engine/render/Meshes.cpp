#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>

namespace cs::Meshes {
namespace {

class Builder {
 public:
  // A flat convex polygon whose corners are ordered so that (c1 - c0) x (c2 - c0) points outwards; in
  // our left-handed world that is clockwise seen from outside, which the renderer treats as front.
  void Face(const std::vector<glm::vec3>& c) {
    glm::vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (auto& p : c) vertices.push_back({p, n});
    for (std::uint32_t i = 1; i + 1 < c.size(); ++i)
      indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
  MeshPtr Make(std::string name) {
    return std::make_shared<const Mesh>(std::move(name), std::move(vertices), std::move(indices));
  }

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
  static std::map<std::string, MeshPtr> cache;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, make()).first;
  return it->second;
}

MeshPtr MakeTapered(const std::string& name, float topX, float topZ) {
  Builder b;
  float bx = 0.5f, bz = 0.5f, tx = 0.5f * topX, tz = 0.5f * topZ;
  glm::vec3 b0{-bx, -0.5f, -bz}, b1{bx, -0.5f, -bz}, b2{bx, -0.5f, bz}, b3{-bx, -0.5f, bz};
  glm::vec3 t0{-tx, 0.5f, -tz}, t1{tx, 0.5f, -tz}, t2{tx, 0.5f, tz}, t3{-tx, 0.5f, tz};
  b.Face({t0, t3, t2, t1});  // top
  b.Face({b0, b1, b2, b3});  // bottom
  b.Face({b0, t0, t1, b1});  // -Z
  b.Face({b2, t2, t3, b3});  // +Z
  b.Face({b1, t1, t2, b2});  // +X
  b.Face({b3, t3, t0, b0});  // -X
  return b.Make(name);
}

}  // namespace

MeshPtr Box() {
  return Cached("Box", [] { return MakeTapered("Box", 1.0f, 1.0f); });
}

MeshPtr TaperedBox(float topX, float topZ) {
  std::string key = "TaperedBox " + std::to_string(topX) + " " + std::to_string(topZ);
  return Cached(key, [&] { return MakeTapered(key, topX, topZ); });
}

MeshPtr Cylinder(int segments, float topRadius) {
  segments = std::max(segments, 3);
  std::string key = "Cylinder " + std::to_string(segments) + " " + std::to_string(topRadius);
  return Cached(key, [&] {
    Builder b;
    const float r0 = 0.5f, r1 = topRadius;
    // The side normal leans outwards by the slope so cones shade like cones.
    const float slope = (r0 - r1);
    auto ring = [&](int i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      return glm::vec2(std::cos(a), std::sin(a));
    };
    // The side shares each corner between its two quads (vertex 2i low, 2i + 1 high), and each end
    // is one polygon of segments - 2 triangles: on a software rasteriser every vertex and triangle
    // costs setup time.
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
      glm::vec2 d = ring(i);
      glm::vec3 n = glm::normalize(glm::vec3(d.x, slope, d.y));
      b.vertices.push_back({{d.x * r0, -0.5f, d.y * r0}, n});
      b.vertices.push_back({{d.x * r1, 0.5f, d.y * r1}, n});
      bottom.push_back({d.x * r0, -0.5f, d.y * r0});
      top.insert(top.begin(), {d.x * r1, 0.5f, d.y * r1});
    }
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t lo0 = 2 * i, hi0 = lo0 + 1, lo1 = 2 * ((i + 1) % n), hi1 = lo1 + 1;
      if (r1 > 0.0f) b.indices.insert(b.indices.end(), {lo0, hi0, hi1});
      b.indices.insert(b.indices.end(), {lo0, hi1, lo1});
    }
    b.Face(bottom);
    if (r1 > 0.0f) b.Face(top);
    return b.Make(key);
  });
}

MeshPtr Cone(int segments) {
  return Cylinder(segments, 0.0f);
}

MeshPtr Plane() {
  return Cached("Plane", [] {
    Builder b;
    b.Face({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    return b.Make("Plane");
  });
}

MeshPtr Ramp() {
  return Cached("Ramp", [] {
    Builder b;
    glm::vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f}, b3{-0.5f, -0.5f, 0.5f};
    glm::vec3 t2{0.5f, 0.5f, 0.5f}, t3{-0.5f, 0.5f, 0.5f};
    b.Face({b0, b1, b2, b3});  // floor
    b.Face({b0, t3, t2, b1});  // slope
    b.Face({b2, t2, t3, b3});  // back wall at +Z
    b.Face({b1, t2, b2});      // +X side
    b.Face({b3, t3, b0});      // -X side
    return b.Make("Ramp");
  });
}

MeshPtr Sphere(int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  std::string key = "Sphere " + std::to_string(rings) + " " + std::to_string(segments);
  return Cached(key, [&] {
    Builder b;
    auto at = [&](int ring, int seg) {
      float v = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
      float u = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
      return 0.5f * glm::vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
    };
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        glm::vec3 a = at(r, s), c = at(r + 1, s), d = at(r + 1, s + 1), e = at(r, s + 1);
        if (r == 0)
          b.Face({a, d, c});
        else if (r == rings - 1)
          b.Face({a, e, c});
        else
          b.Face({a, e, d, c});
      }
    return b.Make(key);
  });
}

}  // namespace cs::Meshes
