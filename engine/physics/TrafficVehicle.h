#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace cs {

// A car of the traffic: kinematic, drives its waypoints in order at a steady speed, nose first,
// and starts over at the first one (or stops at the last when `loop` is off). When enabled it
// adds a kinematic Rigidbody and a trigger BoxCollider of `size`, and tags its object
// "TrafficVehicle" when untagged.
class TrafficVehicle : public Component {
 public:
  std::vector<glm::vec3> waypoints;  // world positions
  float speed = 30.0f;               // km/h
  bool loop = true;
  glm::vec3 size{1.8f, 1.5f, 4.2f};

  int nextWaypoint() const { return next_; }

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  int next_ = 0;
};

}  // namespace cs
