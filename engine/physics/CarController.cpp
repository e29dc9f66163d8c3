/*
 * Drives a four-wheeled car on Bullet's raycast vehicle. OnEnable needs a current PhysicsWorld: it
 * completes the object's body, collider and wheel objects, builds the vehicle and registers it
 * with the world, and OnDisable undoes the vehicle and the registration. FixedUpdate turns the
 * driving axes into steering angle, engine force and brake impulse for each wheel, and AfterStep
 * copies the simulated wheel poses back to the wheel objects. The eased steering and the last
 * driving direction carry over between fixed steps, until OnEnable or Teleport resets them.
 */
#include "engine/physics/CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace cs {

namespace {
constexpr float kStill = 1.0f;  // km/h: below this the pedals choose the direction
constexpr float kHold = 3.0f;   // km/h: below this a car with no pedal pressed is held

// Stops exactly at `to` and never passes it, as long as `step` is not negative.
float MoveTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// Drive force share near a speed limit: full below it, none at it.
float Taper(float speed, float limit) {
  // With a limit of 100 the fade is 6 wide: full force up to 94, half at 97, none from 100 on. The
  // added 1 keeps the divisor above zero for a limit of 0.
  return std::clamp((limit - speed) / (0.05f * limit + 1.0f), 0.0f, 1.0f);
}

// The wheels' rays see the world's solids but not the car itself.
class Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(PhysicsWorld& world, Rigidbody& self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    RaycastHit hit;
    if (!world_.Raycast(Glm(from), Glm(to), hit, &self_)) return nullptr;
    result.m_hitPointInWorld = Bt(hit.point);
    result.m_hitNormalInWorld = Bt(hit.normal);
    // Bullet wants the hit as a share of the ray: 0.6 along a ray 0.8 long gives 0.75.
    result.m_distFraction = hit.distance / (to - from).length();
    return &self_;  // any non-null handle: the vehicle only asks whether something was hit
  }

 private:
  PhysicsWorld& world_;
  Rigidbody& self_;
};
}  // namespace

CarController::CarController() = default;
CarController::CarController(const CarTuning& t) : tuning(t) {}
CarController::~CarController() {
  // Covers a car destroyed while still enabled; after OnDisable both pointers are null.
  if (world_ && vehicle_) world_->Remove(this);
}

void CarController::OnEnable() {
  world_ = PhysicsWorld::Current();
  if (!world_) return;
  // Comes first because the Rigidbody whose Bullet body is used below may only be created here.
  EnsureParts();
  const CarTuning& t = tuning;

  btRigidBody* chassis = body_->body();
  // A sleeping body would not answer the engine force, so the chassis is never allowed to sleep.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  raycaster_ = std::make_unique<Raycaster>(*world_, *body_);
  btRaycastVehicle::btVehicleTuning vt;
  vehicle_ = std::make_unique<btRaycastVehicle>(vt, chassis, raycaster_.get());
  // Right, up and forward are the x, y and z axes.
  vehicle_->setCoordinateSystem(0, 1, 2);

  // Bullet multiplies the spring force by the chassis mass, so mass cancels out of the sag: at
  // rest each of four springs gives way by g / (4 * stiffness). A stiffness of 20 gives about 0.12
  // m.
  float staticSag = 9.81f / (4.0f * t.suspensionStiffness);
  // Puts the bottom of the resting wheels at the object's origin. With radius 0.3, rest length 0.3
  // and sag 0.12 the mount is at 0.48, and 0.48 - 0.18 - 0.3 = 0.
  float connectionHeight = t.wheelRadius + t.suspensionRestLength - staticSag;
  for (int i = 0; i < kWheels; ++i) {
    // The wheel order is front left, front right, rear left, rear right. FixedUpdate relies on it
    // to steer the first two and handbrake the last two.
    bool front = i < 2;
    bool left = i % 2 == 0;
    glm::vec3 at(left ? -t.track / 2 : t.track / 2, connectionHeight,
                 front ? t.wheelBase / 2 : -t.wheelBase / 2);
    // Bullet's chassis frame starts at the centre of mass, not at the object's origin; AfterStep
    // adds the offset back.
    btWheelInfo& w =
        vehicle_->addWheel(Bt(at - body_->centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           t.suspensionRestLength, t.wheelRadius, vt, front);
    w.m_suspensionStiffness = t.suspensionStiffness;
    w.m_wheelsDampingCompression = t.suspensionCompression;
    w.m_wheelsDampingRelaxation = t.suspensionRelaxation;
    w.m_maxSuspensionTravelCm = t.suspensionTravel * 100.0f;
    w.m_maxSuspensionForce = t.mass * 9.81f * 4.0f;
    w.m_frictionSlip = t.grip;
    w.m_rollInfluence = t.rollInfluence;
  }
  vehicle_->resetSuspension();
  world_->Add(this);
  steer_ = steerAngle_ = 0.0f;
  reverse_ = false;
}

void CarController::OnDisable() {
  if (world_ && vehicle_) world_->Remove(this);
  // The vehicle holds a plain pointer to the raycaster, so it goes first, and only after the world
  // has let go of the car.
  vehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
}

// Reuses what the object already has and adds only what is missing, so enabling the car again
// creates no duplicates. The body's mass, angular damping and centre of mass are overwritten from
// here each time.
void CarController::EnsureParts() {
  const CarTuning& t = tuning;
  GameObject& root = gameObject();
  if (root.tag() == "Untagged") root.SetTag("Player");

  body_ = GetComponent<Rigidbody>();
  if (!body_) body_ = root.AddComponent<Rigidbody>();
  body_->mass = t.mass;
  body_->angularDamping = 0.1f;
  body_->centerOfMass = {0.0f, t.centerOfMassHeight, 0.0f};

  bool hasBody = false;
  for (auto& c : root.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->isTrigger) hasBody = true;
  if (!hasBody) {
    auto* box = root.AddComponent<BoxCollider>();
    box->size = {t.width, t.height, t.length};
    // Raised so that the box clears the ground: a clearance of 0.2 and a height of 1.2 put the
    // centre at 0.8, and the box spans 0.2 to 1.4.
    box->center = {0.0f, t.groundClearance + t.height / 2, 0.0f};
    box->Refresh();
  }
  if (!body_->simulated()) body_->OnEnable();  // listed after this one, so not enabled yet

  for (int i = 0; i < kWheels; ++i) {
    GameObject* probe = root.Child(kWheelTags[i]);
    if (!probe) probe = GameObject::Create(kWheelTags[i], &root);
    probe->SetTag(kWheelTags[i]);
    auto* sphere = probe->GetComponent<SphereCollider>();
    if (!sphere) sphere = probe->AddComponent<SphereCollider>();
    // Small, and low enough to touch a bay painted on the ground.
    sphere->isTrigger = true;
    sphere->radius = 0.6f * t.wheelRadius;
    // 0.4 down plus a radius of 0.6 reaches exactly one wheel radius below the hub, the bottom of
    // the tyre.
    sphere->center = {0.0f, -0.4f * t.wheelRadius, 0.0f};
    sphere->Refresh();
    GameObject* visual = probe->Child(kVisualNames[i]);
    if (!visual) visual = GameObject::Create(kVisualNames[i], probe);
    // The probe follows the suspension and its child, the visual, does the turning, so the trigger
    // sphere never spins with the wheel.
    wheels_[i] = {probe, visual};
  }
}

float CarController::speed() const {
  if (!body_ || !body_->body()) return 0.0f;
  // Signed km/h along the car's nose: negative when rolling backwards, and blind to sideways
  // sliding. 10 m/s straight ahead reads 36.
  return glm::dot(body_->velocity(), transform().forward()) * 3.6f;
}

void CarController::SetSpeed(float kmh) {
  if (!body_ || !body_->body()) return;
  // Replaces the whole velocity, so sideways and vertical motion are lost as well.
  body_->SetVelocity(transform().forward() * (kmh / 3.6f));
  body_->SetAngularVelocity(glm::vec3(0.0f));
  body_->body()->clearForces();
  // Bullet lets a wheel in the air go on turning by its last delta, so a stopped car has to have
  // it cleared.
  if (vehicle_ && kmh == 0.0f)
    for (int i = 0; i < kWheels; ++i) vehicle_->getWheelInfo(i).m_deltaRotation = 0.0f;
}

void CarController::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  if (body_) {
    body_->MovePosition(position);
    body_->MoveRotation(rotation);
  }
  // The car arrives standing, with straight wheels. `axes` is left alone, so a pedal still pressed
  // acts from the next FixedUpdate.
  SetSpeed(0.0f);
  steer_ = steerAngle_ = 0.0f;
  reverse_ = false;
  if (vehicle_) vehicle_->resetSuspension();
}

int CarController::wheelsOnGround() const {
  int n = 0;
  if (vehicle_)
    for (int i = 0; i < kWheels; ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return n;
}

void CarController::FixedUpdate() {
  if (!vehicle_) return;
  const CarTuning& t = tuning;
  // Without a driver the axes last set from outside stay in force. The observer gets them before
  // they are clamped.
  if (driver) axes = driver->Drive(*this);
  if (observer) observer->Stepped(axes);
  const DrivingAxes& in = axes;
  float dt = static_cast<float>(Clock::kFixedDelta);
  float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  float brake = std::clamp(in.brake, 0.0f, 1.0f);
  float steer = std::clamp(in.steer, -1.0f, 1.0f);
  float v = speed();

  // Steering eases in and back out, so keys and buttons do not snap the wheels.
  bool outward = steer * steer_ >= 0.0f && std::fabs(steer) > std::fabs(steer_);
  // From 0.2, a target of 0.8 uses `steerSpeed`, while 0.1 or -0.8 uses `steerReturnSpeed`, the
  // latter until the wheels have passed the centre.
  steer_ = MoveTowards(steer_, steer, (outward ? t.steerSpeed : t.steerReturnSpeed) * dt);
  steerAngle_ = steer_ * t.SteerLockAt(v);
  for (int i = 0; i < 2; ++i) vehicle_->setSteeringValue(glm::radians(steerAngle_), i);

  // One pedal per direction: brake stops a car rolling forward and, once it stands, reverses it.
  float drive = 0.0f, stop = 0.0f;
  // At 20 km/h the brake pedal brakes; at 0.5 km/h it drives backwards, fading out towards
  // `reverseSpeed`.
  if (brake > 0.0f && v > kStill)
    stop = brake;
  else if (brake > 0.0f)
    drive -= brake * Taper(-v, t.reverseSpeed);
  if (throttle > 0.0f && v < -kStill)
    stop = std::max(stop, throttle);
  else if (throttle > 0.0f)
    drive += throttle * Taper(v, t.topSpeed);
  // Coasting and braking leave the last direction as it was.
  if (drive != 0.0f) reverse_ = drive < 0.0f;

  // Bullet's brake is an impulse per substep.
  float sub = dt / PhysicsWorld::kSubsteps;
  // Force times time, shared by the wheels: half a pedal of 8000 N over a substep of 0.01 s is 10
  // N s per wheel.
  float perWheelBrake = stop * t.brakeForce / kWheels * sub;
  bool held = drive == 0.0f && stop == 0.0f && std::fabs(v) < kHold;
  // Also reached with the throttle down at top speed, where Taper leaves no drive, so rolling
  // resistance then acts.
  if (drive == 0.0f && stop == 0.0f)
    perWheelBrake = (held ? t.brakeForce : t.rollingResistance) / kWheels * sub;
  if (held && wheelsOnGround() == kWheels) HoldOnSlope();
  for (int i = 0; i < kWheels; ++i) {
    bool rear = i >= 2;
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    bool handbraked = rear && in.handbrake;
    vehicle_->applyEngineForce(handbraked ? 0.0f : drive * t.engineForce / kWheels, i);
    // The two rear wheels share the handbrake force, hence the half. Taking the larger value keeps
    // a stronger foot brake in effect.
    vehicle_->setBrake(handbraked ? std::max(perWheelBrake, t.handbrakeForce / 2 * sub) : perWheelBrake, i);
    // Written every step, so full grip returns as soon as the handbrake is released.
    w.m_frictionSlip = handbraked ? t.grip * t.handbrakeGrip : t.grip;
  }
}

// Bullet moves the body with the step's gravity before the brakes answer it, so a braked car on a
// slope would creep a few millimetres a second. A held car cancels gravity along the ground.
void CarController::HoldOnSlope() {
  btVector3 normal(0, 0, 0);
  for (int i = 0; i < kWheels; ++i) normal += vehicle_->getWheelInfo(i).m_raycastInfo.m_contactNormalWS;
  // Normals that cancel out give no ground direction to normalise.
  if (normal.length2() < 1e-6f) return;
  normal.normalize();
  btVector3 g = world_->dynamics().getGravity();
  // Taking out the part along the normal leaves the downhill pull: about 1.70 m/s² on a 10 degree
  // slope, which for 1200 kg is answered with some 2040 N uphill.
  btVector3 along = g - normal * g.dot(normal);
  body_->AddForce(-Glm(along) * tuning.mass);
}

void CarController::AfterStep() {
  for (int i = 0; i < kWheels; ++i) {
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    glm::vec3 connection = Glm(w.m_chassisConnectionPointCS) + body_->centerOfMass;
    if (GameObject* probe = wheels_[i].probe.get())
      probe->transform().localPosition =
          connection + glm::vec3(0.0f, -w.m_raycastInfo.m_suspensionLength, 0.0f);
    // Whole turns do not change the pose, so only the remainder is used for the angle.
    float spin = std::fmod(w.m_rotation, glm::two_pi<float>());
    // The spin about the axle applies first and the steering second; the other way round, a
    // steered wheel would wobble.
    if (GameObject* visual = wheels_[i].visual.get())
      visual->transform().localRotation =
          glm::angleAxis(w.m_steering, glm::vec3(0, 1, 0)) * glm::angleAxis(spin, glm::vec3(1, 0, 0));
  }
}

}  // namespace cs
