#include "engine/physics/ChaseCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cs {

namespace {
float Heading(const glm::vec3& forward) {
  return std::atan2(forward.x, forward.z);
}
// Frame-rate independent exponential approach.
float Blend(float rate, float dt) {
  return 1.0f - std::exp(-rate * dt);
}
}  // namespace

void ChaseCamera::SetMode(CameraMode mode) {
  mode_ = mode;
  placed_ = false;  // a new view starts in place, not swinging over from the old one
}

void ChaseCamera::CycleMode() {
  switch (mode_) {
    case CameraMode::Chase:
      SetMode(CameraMode::TopDown);
      break;
    case CameraMode::TopDown:
      SetMode(CameraMode::Bumper);
      break;
    case CameraMode::Bumper:
      SetMode(CameraMode::Chase);
      break;
  }
}

void ChaseCamera::Snap() {
  placed_ = false;
  lookingBack_ = false;
  reversing_ = 0.0f;
  Place(0.0f);
}

void ChaseCamera::Start() {
  Snap();
}

void ChaseCamera::LateUpdate() {
  auto* engine = Engine::Instance();
  Place(engine ? static_cast<float>(engine->clock().deltaTime) : 0.0f);
}

void ChaseCamera::FollowGear(GameObject& target, float dt) {
  const Rigidbody* body = target.GetComponentInParent<Rigidbody>();
  if (!body) return;
  float along = glm::dot(body->velocity(), target.transform().forward());
  reversing_ = along < -lookBackSpeed ? reversing_ + dt : 0.0f;
  if (reversing_ >= lookBackAfter) lookingBack_ = true;
  if (along > lookAheadSpeed) lookingBack_ = false;
}

void ChaseCamera::Place(float dt) {
  GameObject* target = target_.get();
  if (!target) return;
  Transform& me = transform();
  Transform& t = target->transform();
  glm::vec3 pivot = t.position();
  FollowGear(*target, dt);
  float targetHeading = Heading(lookingBack_ && mode_ == CameraMode::Chase ? -t.forward() : t.forward());

  if (mode_ == CameraMode::Bumper) {
    me.SetPosition(t.TransformPoint(bumperOffset));
    me.SetRotation(t.rotation());
    placed_ = true;
    return;
  }
  if (!placed_) heading_ = targetHeading;
  float turn = std::remainder(targetHeading - heading_, glm::two_pi<float>());
  // Turning round is slower than trailing a bend, so a swing never jumps the picture.
  float rate = std::abs(turn) > glm::half_pi<float>() ? turnRoundDamping : rotationDamping;
  heading_ += turn * (placed_ ? Blend(rate, dt) : 1.0f);
  glm::vec3 back(std::sin(heading_), 0.0f, std::cos(heading_));
  glm::vec3 look = pivot + glm::vec3(0.0f, lookHeight, 0.0f);

  glm::vec3 desired;
  if (mode_ == CameraMode::TopDown) {
    desired =
        pivot + glm::vec3(0.0f, topDownHeight, 0.0f) - back * 0.01f;  // a hair behind keeps "up" defined
  } else if (lookingBack_) {
    desired = pivot - back * distance + glm::vec3(0.0f, lookBackHeight, 0.0f);
    look += back * lookBackReach;
  } else {
    desired = pivot - back * distance + glm::vec3(0.0f, height, 0.0f);
  }
  glm::vec3 position = placed_ ? glm::mix(me.position(), desired, Blend(positionDamping, dt)) : desired;

  // A wall between the car and the camera: come in front of it.
  if (auto* world = PhysicsWorld::Current()) {
    RaycastHit hit;
    const Rigidbody* own = target->GetComponentInParent<Rigidbody>();
    glm::vec3 toCamera = position - look;
    float length = glm::length(toCamera);
    if (length > 1e-3f && world->Raycast(look, position, hit, own))
      position = look + toCamera / length * std::max(hit.distance - wallMargin, 0.0f);
  }
  me.SetPosition(position);
  if (mode_ == CameraMode::TopDown)
    me.SetRotation(Transform::LookRotation(look - position, back));
  else
    me.LookAt(look);
  placed_ = true;
}

}  // namespace cs
