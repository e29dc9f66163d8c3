#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace game {

// The geometry of the parking aids, apart from any scene so it is tested and measured alone.
// Car space: x to the right, z forward, metres from the car's root.
namespace aids {

// An obstacle's box: its collider's size and centre, and its object's transform to world space.
struct ObstacleBox {
  glm::mat4 toWorld{1.0f};
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

struct Gaps {
  std::optional<float> front, rear;  // metres to the nearest obstacle within range; none beyond
};

// The bumpers: the car's half width and how far its nose and tail reach along z.
struct CarOutline {
  float halfWidth = 0.9f;
  float front = 2.05f;
  float rear = -2.05f;
};

inline constexpr float kSensorRange = 3.0f;
// The sensors look a little wider than the car, as a bumper's corner sensors do.
inline constexpr float kSensorSideMargin = 0.25f;

// The gaps from each bumper to the nearest obstacle footprint in front of the nose and behind
// the tail, within the car's width (plus the margin) and kSensorRange.
Gaps MeasureGaps(const glm::mat4& worldToCar, const CarOutline& car,
                 const std::vector<ObstacleBox>& obstacles);

// A point of a guide line: where it lies in car space and which way the path runs there.
struct PathPoint {
  glm::vec3 position;
  float heading;  // radians, from +z towards +x
};

// Where a point of the car fixed at `start` goes when the car rolls `distance` metres (negative
// backwards) with the front wheels at `steerDegrees` (positive to the right): the car turns
// about a centre on the rear axle's line.
PathPoint FollowArc(const glm::vec3& start, float steerDegrees, float wheelBase, float rearAxleZ,
                    float distance);

}  // namespace aids
}  // namespace game
