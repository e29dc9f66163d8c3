#include "engine/physics/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace cs {

namespace {
// Zero faces +Z and a quarter turn faces +X; the y part is ignored.
float Heading(const glm::vec3& forward) {
  return std::atan2(forward.x, forward.z);
}
// Frame-rate independent exponential approach.
float Blend(float rate, float dt) {
  // At rate 5 and dt 0.02 this is about 0.095, and two such steps cover the same share as one of
  // 0.04.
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

// Straight down with the trailing heading at the top of the view. With a second point to frame,
// high enough for both (each with its margin) to fit the free part of the view, and moved so
// that they sit in its middle.
glm::vec3 ChaseCamera::TopDownEye(const glm::vec3& pivot, const glm::vec3& up) const {
  glm::vec3 above = pivot + glm::vec3(0.0f, topDownHeight, 0.0f);
  GameObject* other = alsoFrame.get();
  const Camera* lens = GetComponent<Camera>();
  glm::vec2 screen = Canvas::ScreenSize();
  if (!other || !other->activeInHierarchy() || !lens || screen.x <= 0.0f || screen.y <= 0.0f) return above;
  glm::vec3 right = Transform::LookRotation(glm::vec3(0.0f, -1.0f, 0.0f), up) * glm::vec3(1.0f, 0.0f, 0.0f);
  glm::vec3 to = other->transform().position() - pivot;
  glm::vec2 at(glm::dot(to, right), glm::dot(to, up));
  glm::vec2 lo = glm::min(at, glm::vec2(0.0f)) - frameMargin,
            hi = glm::max(at, glm::vec2(0.0f)) + frameMargin;
  float slope = std::tan(glm::radians(lens->fieldOfView) * 0.5f);  // half the view's height per metre down
  float aspect = screen.x / screen.y;
  glm::vec2 share(std::max(freeArea.z - freeArea.x, 0.05f), std::max(freeArea.w - freeArea.y, 0.05f));
  float h = std::max({topDownHeight, (hi.x - lo.x) / (2.0f * aspect * slope * share.x),
                      (hi.y - lo.y) / (2.0f * slope * share.y)});
  glm::vec2 middle = (lo + hi) * 0.5f;
  glm::vec2 offCentre((freeArea.x + freeArea.z) * 0.5f - 0.5f, (freeArea.y + freeArea.w) * 0.5f - 0.5f);
  glm::vec2 ground = middle - offCentre * glm::vec2(2.0f * aspect * h * slope, 2.0f * h * slope);
  return pivot + right * ground.x + up * ground.y + glm::vec3(0.0f, h, 0.0f);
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
    desired = TopDownEye(pivot, back);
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
    me.SetRotation(Transform::LookRotation(glm::vec3(0.0f, -1.0f, 0.0f), back));
  else
    me.LookAt(look);
  placed_ = true;
}

}  // namespace cs
