#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/settings/Constants.h"
#include "tests/game/gameplay_ui/GameplayUiFixture.h"

namespace game::test {
namespace {

class TouchControlsTest : public GameplayUiFixture {
 protected:
  const std::vector<std::string> kPedals{"LeftButton", "RightButton", "BrakeButton", "AccelerateButton",
                                         "HandbrakeButton"};
  // Whether each pedal's face is drawn, and the key hints' row is.
  void ExpectFaces(bool shown) {
    for (const std::string& p : kPedals) EXPECT_EQ(Shown("BtnsPanel/" + p + "/Face"), shown) << p;
    EXPECT_EQ(Shown("BtnsPanel/KeyHints"), !shown);
  }
  glm::vec2 ScreenPoint(const std::string& path) {
    auto* rt = Object(path)->GetComponent<cs::RectTransform>();
    return rt->canvas()->CanvasToScreen(rt->CanvasCenter());
  }
};

TEST_F(TouchControlsTest, PedalsShowAfterTouchOrAPressOnThemAndStepAsideForKeysAndPads) {
  StartRace();
  ExpectFaces(false);

  // The mouse pressing where the gas pedal sits drives, and brings the pedals up.
  glm::vec2 gas = ScreenPoint("BtnsPanel/AccelerateButton");
  events.PointerDown(gas);
  engine.Step(kStep);
  EXPECT_EQ(input.axes().throttle, 1.0f);
  ExpectFaces(true);
  events.PointerUp(gas);
  Tap(cs::Key::W);
  ExpectFaces(false);

  input.NoteTouch();  // a finger anywhere
  engine.Step(kStep);
  ExpectFaces(true);
  input.SetPadButton(0, cs::PadButton::A, true);
  engine.Step(kStep);
  ExpectFaces(false);
}

TEST_F(TouchControlsTest, TiltChosenOnATiltingDeviceSteersAndTakesTheArrowsAway) {
  struct Case {
    bool sensor;
    const char* choice;
    bool tiltSteers;
  };
  StartRace();
  input.NoteTouch();
  for (const Case& c : {Case{true, "tilt", true}, Case{true, "buttons", false}, Case{false, "tilt", false}}) {
    SCOPED_TRACE(testing::Message() << c.sensor << " " << c.choice);
    input.SetTiltSensor(c.sensor);
    Constants::SetVehicleControl(c.choice);
    input.SetTilt(-cs::InputSystem::kTiltFullLockDegrees);
    engine.Step(kStep);
    EXPECT_EQ(input.axes().steer, c.tiltSteers ? -1.0f : 0.0f);
    EXPECT_EQ(Shown("BtnsPanel/LeftButton"), !c.tiltSteers);
    EXPECT_EQ(Shown("BtnsPanel/RightButton"), !c.tiltSteers);
    EXPECT_TRUE(Shown("BtnsPanel/AccelerateButton/Face"));
    input.SetTilt(0.0f);
  }
  // Where the buttons steer, their arrows do.
  glm::vec2 right = ScreenPoint("BtnsPanel/RightButton");
  events.PointerDown(right, 4);
  engine.Step(kStep);
  EXPECT_EQ(input.axes().steer, 1.0f);
  events.PointerUp(right, 4);
}

// Phones held either way and desktop windows: the race's buttons lie on screen, apart from each
// other and from the heads-up cards, and are big enough for a thumb; the words stay readable.
TEST_F(TouchControlsTest, TheRaceFitsAPhoneHeldEitherWay) {
  cs::PlayerPrefs::SetInt("Mode", 2);  // the endless run shows its score too
  StartRace();
  input.NoteTouch();
  engine.Step(kStep);
  const std::vector<std::string> buttons{"BtnsPanel/LeftButton",      "BtnsPanel/RightButton",
                                         "BtnsPanel/BrakeButton",     "BtnsPanel/AccelerateButton",
                                         "BtnsPanel/HandbrakeButton", "BtnsPanel/PauseButton",
                                         "BtnsPanel/CameraButton"};
  const std::vector<std::string> cards{"HUD/RaceClock", "HUD/ProgressBar", "HUD/FuelGauge", "HUD/Speedometer",
                                       "HUD/ScoreDisplay"};
  for (glm::ivec2 size : {glm::ivec2(360, 640), glm::ivec2(390, 844), glm::ivec2(844, 390),
                          glm::ivec2(1280, 720), glm::ivec2(1280, 800), glm::ivec2(800, 1280)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    cs::Canvas::SetScreenSize(size.x, size.y);
    engine.Step(kStep);
    // In window pixels, lower-left and upper-right corners.
    auto box = [&](const std::string& path) {
      auto* rt = Object(path)->GetComponent<cs::RectTransform>();
      float scale = rt->canvas()->scaleFactor();
      glm::vec2 c = rt->CanvasCenter() * scale, half = rt->rect().size() * 0.5f * scale;
      return glm::vec4(c - half, c + half);
    };
    auto apart = [](glm::vec4 a, glm::vec4 b) {
      return a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
    };
    std::vector<std::string> placed;
    for (const auto& group : {buttons, cards})
      for (const std::string& path : group) {
        ASSERT_TRUE(Shown(path)) << path;
        glm::vec4 b = box(path);
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.z <= size.x && b.w <= size.y) << path << " leaves the screen";
        for (const std::string& other : placed)
          EXPECT_TRUE(apart(b, box(other))) << path << " over " << other;
        placed.push_back(path);
      }
    // The pedals a thumb wide (about 9 mm), the small buttons at least a fingertip; the smallest
    // words, the cards' captions, still a size a phone's screen shows sharp.
    for (const std::string& path : buttons) {
      bool small = path.find("Pause") != std::string::npos || path.find("Camera") != std::string::npos;
      EXPECT_GE(box(path).z - box(path).x, small ? 50.0f : 72.0f) << path;
    }
    float scale = Object("HUD")->GetComponent<cs::RectTransform>()->canvas()->scaleFactor();
    EXPECT_GE(Object("HUD/ProgressBar/Caption")->GetComponent<cs::Text>()->fontSize * scale, 7.5f);
    EXPECT_LE(box("levelClearPanel/Card").z - box("levelClearPanel/Card").x, static_cast<float>(size.x));
    EXPECT_TRUE(
        apart(box("levelClearPanel/Card/ReplayButton"), box("levelClearPanel/Card/Stars/StarHolder5")))
        << "the clear panel's replay button over its last star";
  }
}

}  // namespace
}  // namespace game::test
