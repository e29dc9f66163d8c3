#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/CarTuning.h"
#include "engine/physics/DrivingAxes.h"
#include "engine/physics/DrivingSource.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace cs {

class PhysicsWorld;
class Rigidbody;

// A drivable car on Bullet's raycast vehicle. Put it on the car's root object; when enabled it
// adds what is missing: a Rigidbody, a solid BoxCollider for the body (the root is tagged "Player"
// when untagged), and per wheel a child "Wheel_FL" (tag "Wheel_FL", a small trigger sphere at the
// tyre's contact patch) holding a "WheelVisual_FL" child that spins and steers for the renderer.
class CarController : public Component {
 public:
  static constexpr int kWheels = 4;
  static constexpr std::array<const char*, kWheels> kWheelTags{"Wheel_FL", "Wheel_FR", "Wheel_BL",
                                                               "Wheel_BR"};
  static constexpr std::array<const char*, kWheels> kVisualNames{"WheelVisual_FL", "WheelVisual_FR",
                                                                 "WheelVisual_BL", "WheelVisual_BR"};

  CarController();
  explicit CarController(const CarTuning& t);
  ~CarController() override;

  // Changes take effect when the car is next enabled.
  CarTuning tuning;
  // The axes the car acts on: asked of `driver` each fixed step when one is set, else as written.
  DrivingAxes axes;
  DrivingSource* driver = nullptr;  // whoever sets it clears it before it goes
  DrivingObserver* observer = nullptr;

  // Signed speed along the car's nose in km/h (negative when reversing).
  float speed() const;
  // Sets the speed along the nose; 0 stops the car dead (no spin, no roll), as a respawn needs.
  void SetSpeed(float kmh);
  // Puts the car at a pose, stopped and with the steering centred.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  float steerAngle() const { return steerAngle_; }  // degrees, + to the right
  float steerInput() const { return steer_; }       // the ramped steering, -1..1
  // The way the pedals last drove the car: backwards once the brake has reversed it, forwards
  // again once the throttle pulls.
  bool inReverse() const { return reverse_; }
  // The axes of the latest step.
  const DrivingAxes& Axes() const { return axes; }
  int wheelsOnGround() const;
  GameObject* wheel(int i) const { return wheels_[i].probe.get(); }
  Rigidbody* rigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  friend class PhysicsWorld;

  struct Wheel {
    Ref<GameObject> probe, visual;  // the game may remove them; the car carries on without
  };

  void EnsureParts();
  void HoldOnSlope();
  void AfterStep();  // the world has stepped: the wheel objects follow the wheels

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::array<Wheel, kWheels> wheels_{};
  float steer_ = 0.0f;
  float steerAngle_ = 0.0f;
  bool reverse_ = false;
};

}  // namespace cs
