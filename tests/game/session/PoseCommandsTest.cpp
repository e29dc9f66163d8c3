/*
 * Checks the script commands that report the car's pose and gear against the live car. Each
 * command goes through a script runner and its printed text is compared with the transform and the
 * controller, while pressed and released inputs move the car between gears.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class PoseCommands : public SessionFixture {
 protected:
  // Builds a new runner and output for each call, so the result holds just this command's text,
  // including its closing newline.
  std::string Run(const std::string& line) {
    std::ostringstream out;
    cs::ScriptRunner runner(engine, out);
    AddGameCommands(runner);
    runner.Execute(line);
    return out.str();
  }
};

TEST_F(PoseCommands, PoseAndGearFollowTheCar) {
  EXPECT_NE(Run("get pose").find("error"), std::string::npos) << "no gameplay scene yet";
  Open(1);
  RunToStart();
  auto& input = *engine.GetSystem<cs::InputSystem>();
  EXPECT_EQ(Run("get gear"), "forward\n");
  input.Press(cs::DrivingInput::Brake);
  engine.RunFor(2.0);
  EXPECT_EQ(Run("get gear"), "reverse\n");
  std::istringstream pose(Run("get pose"));
  float x, y, z, heading, speed;
  ASSERT_TRUE(pose >> x >> y >> z >> heading >> speed);
  glm::vec3 p = car().transform().position();
  EXPECT_NEAR(x, p.x, 0.001f);
  EXPECT_NEAR(y, p.y, 0.001f);
  EXPECT_NEAR(z, p.z, 0.001f);
  EXPECT_NEAR(speed, controller().speed(), 0.05f);
  EXPECT_LT(speed, -3.0f);
  EXPECT_GE(heading, 0.0f);
  EXPECT_LT(heading, 360.0f);
  glm::vec3 f = car().transform().forward();
  // Heading is measured from +z towards +x, so 0 faces +z and 90 faces +x; hence sine matches x
  // and cosine matches z.
  EXPECT_NEAR(std::sin(glm::radians(heading)), f.x, 0.01f);
  EXPECT_NEAR(std::cos(glm::radians(heading)), f.z, 0.01f);
  // Stopping keeps the gear; the throttle pulling forward changes it back.
  input.Release(cs::DrivingInput::Brake);
  engine.RunFor(2.0);
  EXPECT_EQ(Run("get gear"), "reverse\n");
  input.Press(cs::DrivingInput::Accelerate);
  engine.RunFor(1.0);
  EXPECT_EQ(Run("get gear"), "forward\n");
}

}  // namespace
}  // namespace game::test
