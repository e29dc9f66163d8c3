#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {

enum class CameraMode { Chase, TopDown, Bumper };

// Puts its object behind and above a target, damped, pulled in front of walls that would hide the
// target. TopDown looks straight down for parking; Bumper sits on the front bumper. A short
// reverse (a shunt at the bay) keeps the chase view's heading, so the bay stays where the player
// saw it; only a sustained reverse swings the view round, slowly, to look the way the target goes,
// until it drives forward again.
class ChaseCamera : public Component {
 public:
  float distance = 6.0f;         // behind the target
  float height = 2.6f;           // above the target's origin
  float lookHeight = 1.0f;       // the point looked at, above the target's origin
  float positionDamping = 5.0f;  // per second; higher follows tighter
  float rotationDamping = 4.0f;  // per second, for the heading the camera trails
  float topDownHeight = 14.0f;
  glm::vec3 bumperOffset{0.0f, 1.0f, 2.2f};  // in the target's space
  float wallMargin = 0.3f;                   // kept between the camera and a wall
  float lookBackSpeed = 1.0f;                // m/s backwards that counts as reversing
  float lookBackAfter = 1.5f;                // s of reversing before the view turns round
  float turnRoundDamping = 2.0f;             // per second, for a swing of more than a right angle
  float lookAheadSpeed = 0.5f;               // m/s forwards that turns it back
  float lookBackHeight = 3.8f;               // looking back, higher, to see over the target
  float lookBackReach = 4.0f;                // and aimed this far past it, where it is going

  // TopDown frames this too, when set and shown (the bay), with the target inside `freeArea`: the
  // part of the view the interface leaves free, as fractions of it (left, bottom, right, top).
  Ref<GameObject> alsoFrame;
  glm::vec4 freeArea{0.0f, 0.0f, 1.0f, 1.0f};
  float frameMargin = 3.5f;  // m kept round each framed point

  GameObject* target() const { return target_.get(); }
  // Follows another object from now on; the camera swings over with its damping.
  void SetTarget(GameObject* target) { target_ = target; }

  CameraMode mode() const { return mode_; }
  void SetMode(CameraMode mode);
  void CycleMode();  // Chase -> TopDown -> Bumper -> Chase
  // Jumps to the resting pose behind the target (after a respawn or a scene start).
  void Snap();
  // The chase view looks back over the target's tail.
  bool lookingBack() const { return lookingBack_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Place(float dt);
  void FollowGear(GameObject& target, float dt);
  glm::vec3 TopDownEye(const glm::vec3& pivot, const glm::vec3& up) const;

  Ref<GameObject> target_;
  CameraMode mode_ = CameraMode::Chase;
  float heading_ = 0.0f;  // radians, the trailing heading around +Y
  bool placed_ = false;
  bool lookingBack_ = false;
  float reversing_ = 0.0f;  // s the target has been backing up without a break
};

}  // namespace cs
