// What the level files build beyond roads and houses: a quay's water is a drop that ends the run,
// while its concrete carries the car.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class LevelBuilderTest : public SessionFixture {};

TEST_F(LevelBuilderTest, DrivingOffTheQuayIntoTheWaterFailsTheRunAndTheQuayDoesNot) {
  struct Case {
    glm::vec3 at;
    bool fails;
  };
  // The harbour quay runs up x = -8..8; the water lies either side of it.
  for (const Case& c : {Case{{1.0f, 0.3f, 40.0f}, false}, Case{{20.0f, 0.3f, 40.0f}, true},
                        Case{{-14.0f, 0.3f, 30.0f}, true}}) {
    Open(7);
    RunToStart();
    car().transform().SetPosition(c.at);
    engine.RunFor(1.0);
    EXPECT_EQ(gm().isGameOver, c.fails) << c.at.x << "," << c.at.z;
  }
}

}  // namespace
}  // namespace game::test
