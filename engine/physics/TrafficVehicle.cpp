/*
 * Drives a car by writing its object's transform, which the kinematic body follows. OnEnable
 * supplies a missing body or trigger box, and each FixedUpdate spends one step's distance along
 * the waypoints, with next_ as the progress kept between calls.
 */
#include "engine/physics/TrafficVehicle.h"

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace cs {

void TrafficVehicle::OnEnable() {
  GameObject& o = gameObject();
  if (o.tag() == "Untagged") o.SetTag("TrafficVehicle");
  auto* body = GetComponent<Rigidbody>();
  if (!body) body = o.AddComponent<Rigidbody>();
  body->SetKinematic(true);
  BoxCollider* trigger = nullptr;
  for (auto& c : o.components())
    if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && box->isTrigger) trigger = box;
  if (!trigger) {
    trigger = o.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = size;
    // Raised by half its height, so the box stands on the object's origin.
    trigger->center = {0.0f, size.y / 2, 0.0f};
    trigger->Refresh();
  }
}

void TrafficVehicle::FixedUpdate() {
  if (waypoints.empty() || next_ >= static_cast<int>(waypoints.size())) return;
  Transform& t = transform();
  glm::vec3 at = t.position();
  // At 30 km/h and 50 steps per second this is about 0.167 m.
  float step = speed / 3.6f * static_cast<float>(Clock::kFixedDelta);
  // Spend the whole step, turning corners within it when a waypoint is closer than the step.
  while (step > 0.0f && next_ < static_cast<int>(waypoints.size())) {
    glm::vec3 to = waypoints[next_] - at;
    float left = glm::length(to);
    if (left > step) {
      at += to / left * step;
      break;
    }
    at = waypoints[next_];
    step -= left;
    if (++next_ == static_cast<int>(waypoints.size()) && loop) next_ = 0;
    // A single looping waypoint is now at distance zero and would never use up the step.
    if (waypoints.size() == 1) break;
  }
  glm::vec3 heading = next_ < static_cast<int>(waypoints.size()) ? waypoints[next_] - at : glm::vec3(0.0f);
  // Flattened so that slopes do not pitch the car.
  heading.y = 0.0f;
  if (glm::dot(heading, heading) > 1e-6f) t.SetRotation(Transform::LookRotation(heading));
  t.SetPosition(at);
}

}  // namespace cs
