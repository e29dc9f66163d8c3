#include <cmath>

#include "engine/physics/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace cs::test {
namespace {

class ChaseCameraTest : public PhysicsTest {
 protected:
  GameObject* target = nullptr;
  ChaseCamera* cam = nullptr;
  void SetUp() override {
    target = GameObject::Create("Target");
    target->transform().localPosition = {10, 0, 10};
    target->transform().SetEulerAngles({0, 90, 0});  // facing +X
    GameObject* o = GameObject::Create("Camera");
    cam = o->AddComponent<ChaseCamera>();
    cam->SetTarget(target);
    engine.Step();
  }
  glm::vec3 Eye() const { return cam->transform().position(); }
  glm::vec3 Resting() const {
    return target->transform().position() - target->transform().forward() * cam->distance +
           glm::vec3(0, cam->height, 0);
  }
};

// It starts behind and above, looking at the target; a jump of the target is followed smoothly,
// not in one frame, and caught up with in a second or two.
TEST_F(ChaseCameraTest, FollowsFromBehindAndAboveWithDamping) {
  EXPECT_LT(glm::length(Eye() - Resting()), 0.01f);
  glm::vec3 toTarget =
      glm::normalize(target->transform().position() + glm::vec3(0, cam->lookHeight, 0) - Eye());
  EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.999f);

  target->transform().localPosition += glm::vec3(10, 0, 0);
  engine.Step();
  float afterOneFrame = glm::length(Eye() - Resting());
  EXPECT_GT(afterOneFrame, 5.0f);
  engine.RunFor(2.0);
  EXPECT_LT(glm::length(Eye() - Resting()), 0.1f);
}

// The target turns round: the camera swings round behind it over time.
TEST_F(ChaseCameraTest, SwingsBehindATurnedTarget) {
  target->transform().SetEulerAngles({0, 0, 0});  // now facing +Z
  engine.Step();
  EXPECT_GT(glm::length(Eye() - Resting()), 1.0f);
  engine.RunFor(3.0);
  EXPECT_LT(glm::length(Eye() - Resting()), 0.1f);
}

// A wall between the target and the camera's place: the camera stays on the target's side.
TEST_F(ChaseCameraTest, StaysInFrontOfWalls) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().localPosition = {7, 2, 10};  // 3 m behind the target
  auto* box = wall->AddComponent<BoxCollider>();
  box->size = {0.5f, 8, 8};
  box->Refresh();
  cam->Snap();
  engine.RunFor(1.0);
  EXPECT_GT(Eye().x, 7.25f);
  EXPECT_LT(glm::length(Eye() - target->transform().position()), cam->distance);
}

TEST_F(ChaseCameraTest, TargetCanChangeAtRunTime) {
  GameObject* other = GameObject::Create("Other");
  other->transform().localPosition = {-30, 0, 0};
  cam->SetTarget(other);
  engine.RunFor(3.0);
  glm::vec3 resting = other->transform().position() - other->transform().forward() * cam->distance +
                      glm::vec3(0, cam->height, 0);
  EXPECT_LT(glm::length(Eye() - resting), 0.1f);
}

// Drives its object along its own forward axis at a set speed, backwards when negative.
struct Drive : Component {
  float speed = 0.0f;
  void FixedUpdate() override {
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(transform().forward() * speed);
  }
};

// A shunt back at the bay keeps the view where it was; a long reverse turns it round, a little
// each frame, to look the way the target goes; driving on turns it back.
TEST_F(ChaseCameraTest, OnlyASustainedReverseTurnsTheViewRoundAndThenSmoothly) {
  target->AddComponent<BoxCollider>()->size = {1, 1, 2};
  target->AddComponent<Rigidbody>();
  auto* drive = target->AddComponent<Drive>();
  cam->Snap();
  // The camera's bearing from the target, flattened: +1 behind, -1 in front.
  auto behind = [&] {
    glm::vec3 fromTarget = Eye() - target->transform().position();
    glm::vec3 forward = target->transform().forward();
    return glm::dot(glm::normalize(glm::vec2(fromTarget.x, fromTarget.z)), -glm::vec2(forward.x, forward.z));
  };
  drive->speed = -3.0f;
  engine.RunFor(1.2);
  EXPECT_FALSE(cam->lookingBack());
  EXPECT_GT(behind(), 0.95f) << "a short reverse swung the view";

  drive->speed = 2.0f;
  engine.RunFor(0.5);
  drive->speed = -3.0f;
  engine.RunFor(1.2);  // a second shunt: the count starts again
  EXPECT_GT(behind(), 0.95f);

  float lastBearing = std::atan2(cam->transform().forward().x, cam->transform().forward().z);
  float largestStep = 0.0f;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    engine.Step();
    float bearing = std::atan2(cam->transform().forward().x, cam->transform().forward().z);
    largestStep =
        std::max(largestStep, std::abs(std::remainder(bearing - lastBearing, glm::two_pi<float>())));
    lastBearing = bearing;
  }
  EXPECT_TRUE(cam->lookingBack());
  EXPECT_LT(behind(), -0.9f) << "after a long reverse the view looks the way the target goes";
  EXPECT_LT(glm::degrees(largestStep), 8.0f) << "the view jumped round";

  drive->speed = 3.0f;
  engine.RunFor(3.0);
  EXPECT_FALSE(cam->lookingBack());
  EXPECT_GT(behind(), 0.95f);
}

// Looking down at the bay, the view takes in the bay as well as the car, both inside the part of
// the screen the interface leaves free, whichever side of the car the bay lies.
TEST_F(ChaseCameraTest, TopDownFramesTheTargetAndTheBayInTheFreePartOfTheView) {
  Canvas::SetScreenSize(1280, 720);
  auto* lens = cam->gameObject().AddComponent<Camera>();
  GameObject* bay = GameObject::Create("Bay");
  cam->alsoFrame = bay;
  cam->freeArea = {0.05f, 0.3f, 0.95f, 0.74f};
  cam->SetMode(CameraMode::TopDown);
  const glm::vec3 offsets[] = {{22, 0, 0}, {18, 0, -9}, {-6, 0, 12}, {2, 0, 1}};
  for (glm::vec3 offset : offsets) {
    bay->transform().localPosition = target->transform().position() + offset;
    engine.RunFor(2.0);
    for (GameObject* point : {target, bay}) {
      glm::vec3 p = lens->WorldToScreenPoint(point->transform().position(), {1280, 720});
      glm::vec2 share(p.x / 1280.0f, p.y / 720.0f);
      EXPECT_GT(share.x, cam->freeArea.x) << point->name() << " " << offset.x << "," << offset.z;
      EXPECT_LT(share.x, cam->freeArea.z) << point->name() << " " << offset.x << "," << offset.z;
      EXPECT_GT(share.y, cam->freeArea.y) << point->name() << " " << offset.x << "," << offset.z;
      EXPECT_LT(share.y, cam->freeArea.w) << point->name() << " " << offset.x << "," << offset.z;
    }
    EXPECT_LT(cam->transform().forward().y, -0.99f) << "still straight down";
  }
}

// The views the game cycles through: high above looking down for parking, on the bumper looking ahead.
TEST_F(ChaseCameraTest, ModesCycleThroughTopDownAndBumper) {
  cam->CycleMode();
  EXPECT_EQ(cam->mode(), CameraMode::TopDown);
  engine.Step();
  glm::vec3 above = Eye() - target->transform().position();
  EXPECT_NEAR(above.y, cam->topDownHeight, 0.01f);
  EXPECT_LT(glm::length(glm::vec2(above.x, above.z)), 0.05f);
  EXPECT_LT(cam->transform().forward().y, -0.99f);
  EXPECT_GT(glm::dot(cam->transform().up(), target->transform().forward()), 0.99f);  // car's nose at the top

  cam->CycleMode();
  EXPECT_EQ(cam->mode(), CameraMode::Bumper);
  engine.Step();
  EXPECT_LT(glm::length(Eye() - target->transform().TransformPoint(cam->bumperOffset)), 0.001f);
  EXPECT_GT(glm::dot(cam->transform().forward(), target->transform().forward()), 0.999f);

  cam->CycleMode();
  EXPECT_EQ(cam->mode(), CameraMode::Chase);
  engine.Step();
  EXPECT_LT(glm::length(Eye() - Resting()), 0.01f);
}

}  // namespace
}  // namespace cs::test
