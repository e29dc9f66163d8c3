#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/gameplay_ui/CanvasFit.h"
#include "game/settings/Constants.h"
#include "sdk/ads/AdUnit.h"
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

// Phones held either way and desktop windows, with the top banner up and gone, at the smallest and
// the largest text: the race's buttons and cards lie on screen, apart from each other, from the
// banner and from the corner the web page keeps for its full-screen button; the buttons are big
// enough for a thumb, the cards' captions readable on a phone, and the cards grow with the text
// where the window has the room.
TEST_F(TouchControlsTest, TheRaceFitsAPhoneHeldEitherWay) {
  cs::PlayerPrefs::SetInt("Mode", 2);  // the endless run shows its score too
  StartRace();
  input.NoteTouch();
  engine.Step(kStep);
  const std::vector<std::string> buttons{"BtnsPanel/LeftButton",      "BtnsPanel/RightButton",
                                         "BtnsPanel/BrakeButton",     "BtnsPanel/AccelerateButton",
                                         "BtnsPanel/HandbrakeButton", "BtnsPanel/PauseButton",
                                         "BtnsPanel/CameraButton"};
  const std::vector<std::string> cards{"HUD/RaceClock",   "HUD/ProgressBar",  "HUD/FuelGauge",
                                       "HUD/Speedometer", "HUD/ScoreDisplay", "HUD/SoundCaptions"};
  const std::vector<std::string> captions{"HUD/RaceClock/Caption", "HUD/ProgressBar/Caption",
                                          "HUD/FuelGauge/Caption", "HUD/Speedometer/Unit"};
  cs::ads::BannerView banner("test-banner", cs::ads::kBannerSize, cs::ads::AdPosition::Top, "menubannerView");
  banner.LoadAd({});
  network.Fill(banner);
  // In window pixels, lower-left and upper-right corners.
  auto box = [&](const std::string& path) {
    auto* rt = Object(path)->GetComponent<cs::RectTransform>();
    cs::Rect r = rt->CanvasRect();
    float scale = rt->canvas()->scaleFactor();
    return glm::vec4(r.min() * scale, r.max() * scale);
  };
  auto apart = [](glm::vec4 a, glm::vec4 b) { return a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y; };
  const glm::ivec2 sizes[] = {{360, 640},  {390, 844}, {844, 390}, {1280, 720},
                              {1280, 800}, {800, 600}, {800, 1280}};
  struct TextBack {
    ~TextBack() { cs::Text::SetSizeScale(1.0f); }
  } textBack;
  std::map<std::string, float> plainWidth;  // at 100 %, without the banner: window size and card
  for (float text : {1.0f, 1.5f})
    for (bool withBanner : {false, true})
      for (glm::ivec2 size : sizes) {
        SCOPED_TRACE(testing::Message()
                     << size.x << "x" << size.y << " text " << text << " banner " << withBanner);
        cs::Text::SetSizeScale(text);
        withBanner ? banner.Show() : banner.Hide();
        cs::Canvas::SetScreenSize(size.x, size.y);
        engine.Step(kStep);
        std::vector<glm::vec4> banners;
        for (const cs::Rect& r : network.BannerScreenRects()) banners.push_back({r.min(), r.max()});
        ASSERT_EQ(banners.size(), withBanner ? 1u : 0u);
        const float corner = CanvasFit::kPageCorner * cs::Canvas::PixelsPerPoint();
        const glm::vec4 pageCorner{0.0f, size.y - corner, corner, size.y};
        std::vector<std::string> placed;
        for (const auto& group : {buttons, cards})
          for (const std::string& path : group) {
            ASSERT_TRUE(Shown(path)) << path;
            glm::vec4 b = box(path);
            EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.z <= size.x + 0.5f && b.w <= size.y + 0.5f)
                << path << " leaves the screen";
            EXPECT_TRUE(apart(b, pageCorner)) << path << " under the page's button";
            for (const glm::vec4& ad : banners) EXPECT_TRUE(apart(b, ad)) << path << " under the banner";
            for (const std::string& other : placed)
              EXPECT_TRUE(apart(b, box(other))) << path << " over " << other;
            placed.push_back(path);
          }
        // The pedals a thumb wide (about 9 mm), the small buttons at least a fingertip.
        for (const std::string& path : buttons) {
          bool small = path.find("Pause") != std::string::npos || path.find("Camera") != std::string::npos;
          EXPECT_GE(box(path).z - box(path).x, small ? 50.0f : 72.0f) << path;
        }
        // A phone's captions are large enough to read: 14 pixels a point on the usual phones.
        if (std::min(size.x, size.y) < CanvasFit::kPhoneShortSide)
          for (const std::string& path : captions) {
            auto* label = Object(path)->GetComponent<cs::Text>();
            const float drawn = static_cast<float>(label->fontSize) *
                                label->rectTransform()->canvas()->scaleFactor() *
                                Object(path.substr(0, path.rfind('/')))->transform().localScale.x;
            EXPECT_GE(drawn, std::min(size.x, size.y) < 380 ? 13.5f : 14.0f) << path;
          }
        // Larger text, larger cards, where the window holds them (it does on a desktop's).
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y) + " ";
        for (const std::string& path : {std::string("HUD/RaceClock"), std::string("HUD/FuelGauge")}) {
          const float width = box(path).z - box(path).x;
          if (text == 1.0f && !withBanner) plainWidth[at + path] = width;
          if (text > 1.0f && size.y < size.x && std::min(size.x, size.y) >= CanvasFit::kPhoneShortSide)
            EXPECT_GE(width, 1.2f * plainWidth[at + path]) << path << " does not grow with the text";
        }
        EXPECT_LE(box("levelClearPanel/Card").z - box("levelClearPanel/Card").x, static_cast<float>(size.x));
        EXPECT_TRUE(
            apart(box("levelClearPanel/Card/ReplayButton"), box("levelClearPanel/Card/Stars/StarHolder5")))
            << "the clear panel's replay button over its last star";
      }
  // With the banner gone (no ads bought), the pause button goes back up to the top.
  cs::Canvas::SetScreenSize(390, 844);
  banner.Show();
  engine.Step(kStep);
  const float under = box("BtnsPanel/PauseButton").w;
  banner.Hide();
  engine.Step(kStep);
  EXPECT_GT(box("BtnsPanel/PauseButton").w, under + 40.0f);
  EXPECT_GE(box("BtnsPanel/PauseButton").w, 844.0f - 20.0f);
}

}  // namespace
}  // namespace game::test
