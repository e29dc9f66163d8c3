#include "game/aids/SensorGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::aids {

namespace {

using Polygon = std::vector<glm::vec2>;  // (x, z) in car space

// Keeps the part of the polygon where sign * x <= limit.
Polygon ClipX(const Polygon& in, float limit, float sign) {
  Polygon out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    glm::vec2 a = in[i], b = in[(i + 1) % in.size()];
    bool aIn = sign * a.x <= limit, bIn = sign * b.x <= limit;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      float t = (limit - sign * a.x) / (sign * (b.x - a.x));
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace

Gaps MeasureGaps(const glm::mat4& worldToCar, const CarOutline& car,
                 const std::vector<ObstacleBox>& obstacles) {
  Gaps gaps;
  const float side = car.halfWidth + kSensorSideMargin;
  for (const ObstacleBox& box : obstacles) {
    glm::mat4 toCar = worldToCar * box.toWorld;
    // Its footprint: the four bottom corners seen from above, in car space.
    glm::vec3 h = box.size * 0.5f;
    std::array<glm::vec2, 4> corners;
    const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    float nearest = 1e9f;
    for (int i = 0; i < 4; ++i) {
      glm::vec3 p = toCar * glm::vec4(box.center + glm::vec3(signs[i].x * h.x, 0.0f, signs[i].y * h.z), 1.0f);
      corners[i] = {p.x, p.z};
      nearest = std::min(nearest, std::abs(p.z));
    }
    // Far boxes are dropped before any clipping.
    float reach = std::max(h.x, h.z) * 2.0f;
    if (nearest > std::max(car.front, -car.rear) + kSensorRange + reach) continue;
    Polygon strip = ClipX(ClipX(Polygon(corners.begin(), corners.end()), side, 1.0f), side, -1.0f);
    if (strip.empty()) continue;
    float minZ = 1e9f, maxZ = -1e9f;
    for (const glm::vec2& p : strip) {
      minZ = std::min(minZ, p.y);
      maxZ = std::max(maxZ, p.y);
    }
    // An obstacle beside the car (spanning a bumper) reads as touching that bumper.
    if (maxZ >= car.front - 0.05f && minZ <= car.front + kSensorRange) {
      float gap = std::max(0.0f, minZ - car.front);
      if (!gaps.front || gap < *gaps.front) gaps.front = gap;
    }
    if (minZ <= car.rear + 0.05f && maxZ >= car.rear - kSensorRange) {
      float gap = std::max(0.0f, car.rear - maxZ);
      if (!gaps.rear || gap < *gaps.rear) gaps.rear = gap;
    }
  }
  return gaps;
}

PathPoint FollowArc(const glm::vec3& start, float steerDegrees, float wheelBase, float rearAxleZ,
                    float distance) {
  float t = std::tan(glm::radians(steerDegrees));
  if (std::abs(t) < 1e-4f) return {start + glm::vec3(0.0f, 0.0f, distance), 0.0f};
  // The turning centre lies on the rear axle's line, R to the right (left when negative); the
  // rear axle's midpoint travels `distance` along its circle.
  float radius = wheelBase / t;
  float turn = distance / radius;
  glm::vec2 centre{radius, rearAxleZ};
  glm::vec2 v = glm::vec2(start.x, start.z) - centre;
  float c = std::cos(turn), s = std::sin(turn);
  glm::vec2 moved = centre + glm::vec2(v.x * c + v.y * s, -v.x * s + v.y * c);
  return {{moved.x, start.y, moved.y}, turn};
}

}  // namespace game::aids
