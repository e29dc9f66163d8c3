#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace cs::test {
namespace {

constexpr float kG = 9.81f;

struct CarCase {
  const char* name;
  CarTuning tuning;
};

// Field order is the struct's: designated initialisers must follow it.
const CarTuning kHeavy{.mass = 1900,
                       .length = 4.8f,
                       .wheelBase = 2.9f,
                       .track = 1.65f,
                       .grip = 1.3f,
                       .engineForce = 7000,
                       .topSpeed = 130,
                       .brakeForce = 14000,
                       .steerLock = 32};
const CarTuning kNimble{.mass = 950,
                        .length = 3.6f,
                        .wheelBase = 2.3f,
                        .track = 1.45f,
                        .grip = 1.9f,
                        .engineForce = 4800,
                        .topSpeed = 95,
                        .brakeForce = 9000,
                        .steerLock = 38};

class CarDrives : public PhysicsTest, public ::testing::WithParamInterface<CarCase> {
 protected:
  CarController* car = nullptr;
  void SetUp() override {
    MakeGround();
    car = MakeCar(GetParam().tuning);
    engine.RunFor(1.0);  // settle on the springs
  }
  // Holds a speed with the throttle alone, as a driver creeping around a car park would.
  void Cruise(float kmh, double seconds) {
    double end = engine.clock().time + seconds;
    while (engine.clock().time < end) {
      car->axes.throttle = car->speed() < kmh ? 0.3f : 0.0f;
      engine.Step();
    }
  }
};

// Straight line: the time to 50 km/h and the stop from it are what the force, mass and grip allow,
// and flat out the car settles at its top speed.
TEST_P(CarDrives, ReachesFiftyAndStopsAsTheDataPromises) {
  const CarTuning& t = car->tuning;
  const float v = 50.0f / 3.6f;
  double idealTime = t.mass * v / t.engineForce;
  double idealStop = v * v / (2.0 * std::min(t.brakeForce / t.mass, t.grip * kG));

  car->axes.throttle = 1.0f;
  double start = engine.clock().time;
  ASSERT_TRUE(engine.RunUntil([&] { return car->speed() >= 50.0f; }, 30.0));
  double took = engine.clock().time - start;
  EXPECT_GE(took, 0.95 * idealTime);
  EXPECT_LE(took, 1.2 * idealTime);

  car->axes.throttle = 0.0f;
  car->axes.brake = 1.0f;
  glm::vec3 from = car->transform().position();
  ASSERT_TRUE(engine.RunUntil([&] { return car->speed() < 0.5f; }, 30.0));
  float stop = glm::length(car->transform().position() - from);
  EXPECT_GE(stop, 0.9 * idealStop);
  EXPECT_LE(stop, 1.2 * idealStop);
  car->axes.brake = 0.0f;

  car->axes.throttle = 1.0f;
  engine.RunFor(40.0);
  EXPECT_NEAR(car->speed(), t.topSpeed, 0.03f * t.topSpeed);
}

// At walking pace on full lock the car runs a circle as small as its wheelbase and lock allow
// (measured at the car's middle, between the axles).
TEST_P(CarDrives, FullLockAtWalkingPaceTurnsThePromisedCircle) {
  const CarTuning& t = car->tuning;
  car->axes.steer = 1.0f;
  Cruise(5.0f, 8.0);
  float lock = glm::radians(t.SteerLockAt(5.0f));
  float rear = t.wheelBase / std::tan(lock);
  float expected = std::sqrt(rear * rear + t.wheelBase * t.wheelBase / 4);

  glm::vec3 lo = car->transform().position(), hi = lo;
  double lap = glm::two_pi<float>() * expected / (5.0f / 3.6f);
  double end = engine.clock().time + lap * 1.2;
  while (engine.clock().time < end) {
    Cruise(5.0f, 1.0 / 60.0);
    lo = glm::min(lo, car->transform().position());
    hi = glm::max(hi, car->transform().position());
  }
  EXPECT_NEAR((hi.x - lo.x) / 2, expected, 0.1f * expected);
  EXPECT_NEAR((hi.z - lo.z) / 2, expected, 0.1f * expected);
  // Right lock turns right: the centre of the circle lies on the car's right.
  glm::vec3 centre = (lo + hi) / 2.0f;
  EXPECT_GT(glm::dot(centre - car->transform().position(), car->transform().right()), 0.8f * expected);
}

// Flat out with the wheel flung to full lock the car stays on its four wheels.
TEST_P(CarDrives, StaysUprightWhenSteeredHardAtSpeed) {
  car->SetSpeed(100.0f);
  car->axes.throttle = 1.0f;
  car->axes.steer = 1.0f;
  for (int i = 0; i < 180; ++i) {
    engine.Step();
    ASSERT_GT(car->transform().up().y, 0.9f) << "frame " << i;
  }
  EXPECT_EQ(car->wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarDrives,
                         ::testing::Values(CarCase{"Default", CarTuning{}}, CarCase{"Heavy", kHeavy},
                                           CarCase{"Nimble", kNimble}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
};

class CarStands : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {};

// With no input the car is held: no creep and no jitter, on the flat or on a gentle slope.
TEST_P(CarStands, DoesNotCreepOrJitter) {
  GameObject* ground = MakeGround();
  ground->transform().SetEulerAngles({GetParam().degrees, 0, 0});
  CarController* car = MakeCar({}, {0, 0.3f, 0});
  engine.RunFor(2.0);
  glm::vec3 rest = car->transform().position();
  glm::quat restRotation = car->transform().rotation();
  // Bullet's velocity carries the step's gravity that the springs cancel next step, so jitter is
  // measured as movement.
  float biggestMove = 0.0f;
  glm::vec3 last = rest;
  for (int i = 0; i < 600; ++i) {
    engine.Step();
    biggestMove = std::max(biggestMove, glm::length(car->transform().position() - last));
    last = car->transform().position();
  }
  EXPECT_LT(glm::length(car->transform().position() - rest), 0.005f);
  EXPECT_GT(std::fabs(glm::dot(car->transform().rotation(), restRotation)), 0.99999f);
  EXPECT_LT(biggestMove, 0.0005f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, CarStands, ::testing::Values(SlopeCase{"Flat", 0}, SlopeCase{"Slope4", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

class CarTest : public PhysicsTest {
 protected:
  CarController* car = nullptr;
  void SetUp() override {
    MakeGround();
    car = MakeCar();
    engine.RunFor(1.0);
  }
};

// Parking needs reverse without a gear stick: brake held at a standstill backs the car up to its
// reverse speed; throttle then stops it and drives it forward again.
TEST_F(CarTest, BrakeAtAStandstillReverses) {
  car->axes.brake = 1.0f;
  engine.RunFor(4.0);
  EXPECT_NEAR(car->speed(), -car->tuning.reverseSpeed, 1.0f);
  EXPECT_LT(car->transform().position().z, -2.0f);

  car->axes.brake = 0.0f;
  car->axes.throttle = 1.0f;
  engine.RunFor(3.0);
  EXPECT_GT(car->speed(), 10.0f);
}

// Keys give -1, 0 or 1; the wheels follow at the tuning's rates instead of snapping.
TEST_F(CarTest, DigitalSteeringRampsInAndOut) {
  const CarTuning& t = car->tuning;
  car->axes.steer = 1.0f;
  Steps(1);
  EXPECT_GT(car->steerInput(), 0.0f);
  EXPECT_LT(car->steerInput(), 0.2f);
  engine.RunFor(0.8 / t.steerSpeed);
  EXPECT_LT(car->steerInput(), 1.0f);
  engine.RunFor(0.3 / t.steerSpeed);
  EXPECT_FLOAT_EQ(car->steerInput(), 1.0f);
  EXPECT_NEAR(car->steerAngle(), t.steerLock, 0.5f);

  car->axes.steer = 0.0f;
  Steps(1);
  EXPECT_GT(car->steerInput(), 0.5f);
  engine.RunFor(1.1 / t.steerReturnSpeed);
  EXPECT_FLOAT_EQ(car->steerInput(), 0.0f);

  // Straight across from right to left goes through the centre at the return rate first.
  car->axes.steer = 1.0f;
  engine.RunFor(1.5 / t.steerSpeed);
  car->axes.steer = -1.0f;
  engine.RunFor(0.5 / t.steerReturnSpeed);
  EXPECT_GT(car->steerInput(), 0.0f);
  EXPECT_LT(car->steerInput(), 1.0f);
}

// The respawn's "speed = 0": the car stops dead where it is; any other value launches it.
TEST_F(CarTest, SettingTheSpeedStopsOrLaunchesTheCar) {
  car->axes.throttle = 1.0f;
  engine.RunUntil([&] { return car->speed() > 40.0f; }, 20.0);
  car->axes.throttle = 0.0f;
  car->SetSpeed(0.0f);
  EXPECT_FLOAT_EQ(car->speed(), 0.0f);
  engine.Step();
  glm::vec3 at = car->transform().position();
  engine.RunFor(1.0);
  EXPECT_LT(glm::length(car->transform().position() - at), 0.02f);

  car->SetSpeed(30.0f);
  EXPECT_NEAR(car->speed(), 30.0f, 0.01f);
  engine.Step();
  EXPECT_NEAR(car->speed(), 30.0f, 1.0f);
}

// Scenes build their cars hidden and show the chosen one: shown, it drives and its wheels report
// to triggers.
TEST_F(CarTest, DrivesAfterBeingShown) {
  // One car hidden after it was set up, one set up while hidden, as the scene builder does.
  car->gameObject().SetActive(false);
  GameObject* second = GameObject::Create("Second");
  second->transform().localPosition = {10, 0, 0};
  second->SetActive(false);
  CarController* built = second->AddComponent<CarController>();
  engine.RunFor(0.5);
  std::vector<TriggerLog*> logs;
  for (CarController* c : {car, built}) {
    c->gameObject().SetActive(true);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().localPosition = c->transform().position() + glm::vec3(0, 0, 6);
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 0.2f, 2};
    box->Refresh();
    logs.push_back(zone->AddComponent<TriggerLog>());
    c->axes.throttle = 0.5f;
  }
  engine.RunFor(3.0);
  for (int i = 0; i < 2; ++i) {
    CarController* c = i == 0 ? car : built;
    EXPECT_GT(c->speed(), 10.0f) << i;
    EXPECT_GT(c->transform().position().z, 8.0f) << i;
    EXPECT_NEAR(c->transform().position().y, 0.0f, 0.05f) << i;
    EXPECT_EQ(logs[i]->Count('E'), 4) << i;
  }
}

TEST_F(CarTest, TeleportPlacesTheCarStoppedAtThePose) {
  car->axes.throttle = 1.0f;
  engine.RunFor(3.0);
  car->axes.throttle = 0.0f;
  glm::quat east = Transform::FromEuler({0, 90, 0});
  car->Teleport({50, 0, 80}, east);
  engine.RunFor(1.0);
  EXPECT_LT(glm::length(car->transform().position() - glm::vec3(50, 0, 80)), 0.05f);
  EXPECT_GT(car->transform().forward().x, 0.999f);
  EXPECT_LT(std::fabs(car->speed()), 0.05f);
}

// The wheel probes sit under the wheels at the four corners and follow them; the visuals spin
// forwards as the car rolls forwards and the front ones steer.
TEST_F(CarTest, WheelPartsFollowTheWheels) {
  const CarTuning& t = car->tuning;
  Transform& body = car->transform();
  const float side[4] = {-1, 1, -1, 1}, end[4] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    GameObject* probe = car->wheel(i);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->tag(), CarController::kWheelTags[i]);
    glm::vec3 local = body.InverseTransformPoint(probe->transform().position());
    EXPECT_NEAR(local.x, side[i] * t.track / 2, 0.01f);
    EXPECT_NEAR(local.z, end[i] * t.wheelBase / 2, 0.01f);
    EXPECT_NEAR(probe->transform().position().y, t.wheelRadius, 0.03f);
    ASSERT_NE(probe->Child(CarController::kVisualNames[i]), nullptr);
  }
  EXPECT_EQ(car->gameObject().tag(), "Player");

  Transform& visualFL = car->wheel(0)->Child("WheelVisual_FL")->transform();
  Transform& visualBL = car->wheel(2)->Child("WheelVisual_BL")->transform();
  car->axes.throttle = 0.3f;
  car->axes.steer = 1.0f;
  engine.RunFor(1.0);
  // The top of a wheel rolling forwards moves forwards.
  glm::vec3 topBefore = visualBL.localRotation * glm::vec3(0, 1, 0);
  Steps(1);
  glm::vec3 topAfter = visualBL.localRotation * glm::vec3(0, 1, 0);
  EXPECT_GT(glm::cross(topBefore, topAfter).x, 0.0f);
  glm::vec3 axle = visualFL.localRotation * glm::vec3(1, 0, 0);
  EXPECT_NEAR(glm::degrees(std::atan2(-axle.z, axle.x)), car->steerAngle(), 0.5f);
}

struct WallCase {
  const char* name;
  float kmh;
};

class CarHitsWall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

// A kerb-thin wall stops the car at any speed it can reach: it never ends up on the far side.
TEST_P(CarHitsWall, DoesNotTunnel) {
  MakeGround();
  GameObject* wall = GameObject::Create("Kerb");
  wall->transform().localPosition = {0, 0.5f, 20};
  auto* box = wall->AddComponent<BoxCollider>();
  box->size = {12, 1, 0.2f};
  box->Refresh();
  CarController* car = MakeCar();
  engine.RunFor(0.5);
  car->SetSpeed(GetParam().kmh);
  car->axes.throttle = 1.0f;
  for (int i = 0; i < 180; ++i) {
    engine.Step();
    ASSERT_LT(car->transform().position().z, 20.0f) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CarHitsWall,
                         ::testing::Values(WallCase{"Town", 50}, WallCase{"Fast", 120},
                                           WallCase{"Reckless", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scripted drive: throttle, steering both ways, braking, reversing, handbrake.
glm::mat4 DriveScript() {
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  MakeGround();
  CarController* car = MakeCar({}, {1, 0, 2}, 10);
  for (int frame = 0; frame < 900; ++frame) {
    DrivingAxes& a = car->axes;
    a.throttle = frame < 300 ? 1.0f : frame < 500 ? 0.4f : 0.0f;
    a.steer = frame < 120 ? 0.0f : frame < 250 ? 1.0f : frame < 400 ? -1.0f : 0.0f;
    a.brake = frame >= 500 ? 1.0f : 0.0f;
    a.handbrake = frame >= 350 && frame < 420;
    engine.Step();
  }
  return car->transform().LocalToWorld();
}

TEST(CarDeterminism, SameInputsGiveTheSameFinalPose) {
  glm::mat4 first = DriveScript();
  glm::mat4 second = DriveScript();
  EXPECT_EQ(first, second);
  EXPECT_GT(glm::length(glm::vec3(first[3])), 10.0f);  // it did drive somewhere
}

struct JsonCase {
  const char* name;
  const char* json;
  const char* error;  // a word of the message, or null when it loads
};

class CarTuningJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(CarTuningJson, LoadsOrNamesTheFault) {
  const JsonCase& c = GetParam();
  auto j = nlohmann::json::parse(c.json);
  if (!c.error) {
    CarTuning t = CarTuning::FromJson(j);
    EXPECT_EQ(t.mass, 900.0f);
    EXPECT_EQ(t.topSpeed, 140.0f);
    EXPECT_EQ(t.grip, CarTuning{}.grip);  // absent: the default
    return;
  }
  try {
    CarTuning::FromJson(j);
    ADD_FAILURE() << "loaded " << c.json;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, CarTuningJson,
                         ::testing::Values(JsonCase{"Partial", R"({"mass": 900, "topSpeed": 140})", nullptr},
                                           JsonCase{"WrongType", R"({"mass": "heavy"})", "mass"},
                                           JsonCase{"Impossible", R"({"grip": -1})", "grip"},
                                           JsonCase{"ZeroTopSpeed", R"({"topSpeed": 0})", "topSpeed"},
                                           JsonCase{"NotAnObject", R"([1, 2])", "object"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cs::test
