/*
 * Carries an object round a centre while easing its distance towards the set radius. Start places
 * it on the radius at once; Update turns it first and then corrects the distance.
 */
#include "game/scenery/CamRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"

namespace game {

namespace {
glm::vec3 DirectionFrom(const glm::vec3& centre, const glm::vec3& point) {
  glm::vec3 d = point - centre;
  float length = glm::length(d);
  // A point on the centre has no direction, so a fixed one avoids dividing by zero.
  return length > 1e-6f ? d / length : glm::vec3(0.0f, 0.0f, -1.0f);
}
}  // namespace

void CamRotation::Start() {
  cube = center;
  auto* c = center.get();
  if (!c) return;
  glm::vec3 centre = c->transform().position();
  transform().SetPosition(centre + DirectionFrom(centre, transform().position()) * radius);
}

void CamRotation::Update() {
  auto* c = center.get();
  if (!c) return;
  float dt = cs::Time::deltaTime();
  glm::vec3 centre = c->transform().position();
  glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::normalize(axis));
  cs::Transform& t = transform();
  t.SetPosition(centre + turn * (t.position() - centre));
  // The same turn is applied to position and rotation, which keeps the object's view relative to
  // the centre.
  t.SetRotation(turn * t.rotation());
  desiredPosition = centre + DirectionFrom(centre, t.position()) * radius;
  glm::vec3 toDesired = desiredPosition - t.position();
  float step = radiusSpeed * dt;
  float distance = glm::length(toDesired);
  // Landing exactly on the target avoids overshoot and a division by zero distance.
  t.SetPosition(distance <= step ? desiredPosition : t.position() + toDesired / distance * step);
}

}  // namespace game
