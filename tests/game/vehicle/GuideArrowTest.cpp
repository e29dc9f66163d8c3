// The guide arrow on the way to the bay, seen from the chase camera: it points the way, round
// corners too, it shows its face rather than its edge, and it is never drawn over the bay.
#include <gtest/gtest.h>

#include "engine/physics/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/bay/Parking.h"
#include "game/gameplay_ui/Speedometer.h"
#include "game/vehicle/ArrowPointer.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class GuideArrow : public SessionFixture {};

// One enabled renderer anywhere under the arrow counts as drawn, so the arrow is hidden only when
// all of its parts are off.
bool Drawn(cs::GameObject& arrow) {
  std::vector<cs::MeshRenderer*> parts;
  arrow.GetComponentsInChildren(parts);
  for (auto* p : parts)
    if (p->enabled()) return true;
  return false;
}

TEST_F(GuideArrow, NeverCoversTheBayOnTheWayInAndPointsAtItAfterTheLastMarker) {
  // Each level is driven to completion by autoplay, and the counts start again from zero each
  // time.
  for (int level : {1, 2, 3, 4, 10}) {
    Open(level);
    SetAutoplay(true);
    RunToStart();
    auto* pointer = car().GetComponent<ArrowPointer>();
    cs::GameObject* arrow = pointer->arrowPointer.get();
    ASSERT_TRUE(arrow);
    cs::GameObject& bay = engine.FindObjectOfType<Parking>()->gameObject();
    auto* camera = cs::Camera::Active(engine);
    const glm::vec2 screen{1280.0f, 720.0f};
    cs::GameObject* shaft = arrow->FindPath("Face/Shaft");
    ASSERT_TRUE(shaft);
    int drawnFrames = 0, overBay = 0, edgeOn = 0;
    bool pointedAtBay = false;
    // Serves as the stop condition of RunUntil, so the arrow is sampled throughout the drive. It
    // gathers its counts as a side effect and returns true once the level is complete.
    auto check = [&] {
      auto a = camera->ScreenRectOf(*arrow, screen);
      auto b = camera->ScreenRectOf(bay, screen);
      // Either rectangle may be empty, so both are tested before use. Comparing bounding
      // rectangles is stricter than comparing the shapes: corners that overlap count even where
      // nothing is painted.
      if (Drawn(*arrow) && a) {
        ++drawnFrames;
        if (b && a->Overlaps(*b)) ++overBay;
        // The plate is thin along its own up: seen along its face it is a line.
        glm::vec3 toCamera = glm::normalize(camera->transform().position() - shaft->transform().position());
        // A dot product of 0.5 is 60 degrees, so the plate counts as edge-on when the line of
        // sight is less than 30 degrees from its plane.
        if (std::abs(glm::dot(shaft->transform().up(), toCamera)) < 0.5f) ++edgeOn;
      }
      if (pointer->ArrowtargetList[pointer->localCounter].get() == &bay) {
        glm::vec3 to = bay.transform().position() - arrow->transform().position();
        glm::vec3 f = arrow->transform().forward();
        // Within 4 m a small offset swings the direction widely, and at zero length it could not
        // be normalised. The flag therefore keeps the last result from farther out, where 0.95
        // allows about 18 degrees of error.
        if (glm::length(glm::vec2(to.x, to.z)) > 4.0f)
          pointedAtBay =
              glm::dot(glm::normalize(glm::vec2(to.x, to.z)), glm::normalize(glm::vec2(f.x, f.z))) > 0.95f;
      }
      return gm().isGameComplete;
    };
    ASSERT_TRUE(engine.RunUntil(check, 150.0)) << "level " << level;
    // Also gives the next two checks something to judge: with no drawn frames, an overlap count of
    // zero would prove nothing.
    EXPECT_GT(drawnFrames, 60) << "level " << level << ": the arrow shows on the way";
    EXPECT_EQ(overBay, 0) << "level " << level << ": frames with the arrow over the bay";
    // Allows under a twentieth of the drawn frames, in whole numbers: of 200 frames, at most 9 may
    // be edge-on.
    EXPECT_LT(edgeOn, drawnFrames / 20) << "level " << level << ": frames with the arrow seen edge-on";
    EXPECT_TRUE(pointedAtBay) << "level " << level;
    EXPECT_LT(std::abs(arrow->transform().forward().y), 0.01f) << "the arrow lies flat";
    // Turned off before the next level opens, so each drive begins with its own switch-on.
    SetAutoplay(false);
  }
}

TEST_F(GuideArrow, BackingUpShowsRAndTurnsTheChaseViewRoundUntilTheCarDrivesOn) {
  Open(1);
  RunToStart();
  auto* meter = engine.FindObjectOfType<Speedometer>();
  auto* chase = engine.FindObjectOfType<cs::ChaseCamera>();
  ASSERT_TRUE(meter && chase);
  auto gear = [&] { return meter->gearText->text; };
  // Near 1 when the camera looks where the car's nose points, near -1 when it looks over the tail.
  // Height is dropped without normalising again, so the camera's downward tilt shortens the value;
  // hence the loose 0.5 limits.
  auto lookAlongCar = [&] {
    glm::vec3 f = car().transform().forward(), l = chase->transform().forward();
    return glm::dot(glm::vec2(f.x, f.z), glm::vec2(l.x, l.z));
  };
  EXPECT_EQ(gear(), "D");
  // A sustained reverse: the brake held from a standstill backs the car up for four seconds.
  auto* input = engine.GetSystem<cs::InputSystem>();
  input->Press(cs::DrivingInput::Brake);
  engine.RunFor(4.0);
  input->Release(cs::DrivingInput::Brake);
  EXPECT_EQ(gear(), "R");
  // Speed is negative in reverse while the meter shows it without a sign, so it is negated and
  // then rounded to the nearest whole number.
  EXPECT_EQ(meter->speedText->text, std::to_string(static_cast<int>(std::lround(-controller().speed()))));
  EXPECT_LT(lookAlongCar(), -0.5f) << "the camera looks the way the car backs";
  // Stops the car at once with no pedal held, so the next second tests standing still and not
  // slowing down.
  controller().SetSpeed(0.0f);
  engine.RunFor(1.0);
  EXPECT_EQ(gear(), "R") << "standing still keeps the last gear";
  EXPECT_LT(lookAlongCar(), -0.5f) << "and the view, to finish backing in";
  // Driving forward is what ends the reverse view; two seconds give the camera time to come round.
  HoldThrottle();
  engine.RunFor(2.0);
  HoldThrottle(false);
  EXPECT_EQ(gear(), "D");
  EXPECT_GT(lookAlongCar(), 0.5f);
}

}  // namespace
}  // namespace game::test
