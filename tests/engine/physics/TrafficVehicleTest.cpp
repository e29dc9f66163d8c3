#include "engine/physics/TrafficVehicle.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace cs::test {
namespace {

// A square of 20 m sides driven at 36 km/h (10 m/s): 8 s a lap, nose along each side.
class TrafficTest : public PhysicsTest {
 protected:
  TrafficVehicle* traffic = nullptr;
  void SetUp() override {
    GameObject* o = GameObject::Create("Traffic");
    traffic = o->AddComponent<TrafficVehicle>();
    traffic->waypoints = {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}};
    traffic->speed = 36.0f;
  }
};

TEST_F(TrafficTest, DrivesItsWaypointsAtItsSpeedAndLoops) {
  Steps(50);  // 1 s: 10 m up the first side
  EXPECT_LT(glm::length(traffic->transform().position() - glm::vec3(0, 0, 10)), 1e-3f);
  EXPECT_GT(traffic->transform().forward().z, 0.999f);
  Steps(75);  // 2.5 s: round the first corner, 5 m along the second side
  EXPECT_LT(glm::length(traffic->transform().position() - glm::vec3(5, 0, 20)), 1e-3f);
  EXPECT_GT(traffic->transform().forward().x, 0.999f);
  Steps(275);  // 8 s in all: a lap, back at the start and heading up again
  EXPECT_LT(glm::length(traffic->transform().position()), 1e-3f);
  EXPECT_EQ(traffic->nextWaypoint(), 1);
}

TEST_F(TrafficTest, StopsAtTheLastWaypointWithoutLoop) {
  traffic->loop = false;
  Steps(500);
  EXPECT_LT(glm::length(traffic->transform().position() - glm::vec3(20, 0, 0)), 1e-3f);
}

// Its trigger is tagged for the scenes and meets a car's body on its way.
TEST_F(TrafficTest, ItsTriggerMeetsTheCar) {
  EXPECT_EQ(traffic->gameObject().tag(), "TrafficVehicle");
  MakeGround();
  CarController* car = MakeCar({}, {10, 0, 20}, 90);  // parked across the second side
  auto* log = car->gameObject().AddComponent<TriggerLog>();
  Steps(400);
  EXPECT_GE(log->Count('E', "TrafficVehicle"), 1);
  EXPECT_EQ(log->Count('E', "TrafficVehicle"), log->Count('X', "TrafficVehicle"));
  EXPECT_LT(glm::length(car->transform().position() - glm::vec3(10, 0, 20)),
            0.05f);  // a ghost: nothing pushed
}

}  // namespace
}  // namespace cs::test
