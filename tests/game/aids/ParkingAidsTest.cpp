/*
 * Checks the parking aids first as plain functions and then inside running levels. The
 * SensorGeometry tests hand boxes, steering angles and gaps to the measuring functions and compare
 * the results with numbers worked out by hand. The ParkingAidsInLevels tests open levels through
 * the session fixture, often with the autopilot driving, and watch the sensor panel, guide lines
 * and recorded sounds frame by frame. The on/off choice lives in PlayerPrefs, so a test that wants
 * the aids beyond level 3 sets it before opening the level.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aids/ParkingAids.h"
#include "game/aids/ParkingAidsSetting.h"
#include "game/session/Level.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

using aids::ObstacleBox;

// The box stands on the ground: its centre is raised by half its height. Translating before
// rotating turns it about its own upright axis and leaves it at x, z. The size is the full extent,
// so a unit box at z = 4 has its near face at 3.5.
ObstacleBox At(float x, float z, glm::vec3 size = {1.0f, 1.0f, 1.0f}, float headingDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.0f, z});
  m = glm::rotate(m, glm::radians(headingDegrees), {0.0f, 1.0f, 0.0f});
  return {m, {0.0f, size.y / 2, 0.0f}, size};
}

TEST(SensorGeometry, GapsFromEachBumperToTheNearestObstacleInRange) {
  // Half a width of 0.9, the front bumper at z = 2 and the rear one at z = -2. A unit box at z = 4
  // is therefore 3.5 - 2 = 1.5 ahead.
  const aids::CarOutline car{0.9f, 2.0f, -2.0f};
  // The corner case sets the width of the path: a unit box at x = 1.5 starts at 1.0, outside the
  // half width of 0.9, and must still count. The turned car shows that heading matters: at 90
  // degrees its 1.8 width lies along z, so the near face is at -3.1 and the gap is 1.1, where its
  // 4.4 length would have overlapped the bumper.
  struct Case {
    const char* what;
    std::vector<ObstacleBox> boxes;
    std::optional<float> front, rear;
  } cases[] = {
      {"nothing", {}, {}, {}},
      {"a cone 1.5 m ahead", {At(0.0f, 4.0f)}, 1.5f, {}},
      {"a wall 0.8 m behind", {At(0.0f, -3.3f, {6.0f, 2.0f, 1.0f})}, {}, 0.8f},
      {"the nearer of two", {At(0.3f, 5.0f), At(-0.4f, 3.0f)}, 0.5f, {}},
      {"ahead, but beyond 3 m", {At(0.0f, 5.6f)}, {}, {}},
      {"beside the car, off its path", {At(2.5f, 0.0f, {1.0f, 1.0f, 8.0f})}, {}, {}},
      {"a corner just inside the path", {At(1.5f, 3.0f)}, 0.5f, {}},
      {"a parked car turned across the path", {At(0.0f, -4.0f, {1.8f, 1.5f, 4.4f}, 90.0f)}, {}, 1.1f},
      {"alongside, reaching past both bumpers", {At(1.0f, 0.0f, {0.6f, 1.0f, 6.0f})}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the identity matrix the boxes are already given in the car's own frame.
    aids::Gaps g = aids::MeasureGaps(glm::mat4(1.0f), car, c.boxes);
    // Both sides must agree on whether there is a reading at all before the values are
    // dereferenced below.
    ASSERT_EQ(g.front.has_value(), c.front.has_value());
    ASSERT_EQ(g.rear.has_value(), c.rear.has_value());
    if (c.front) EXPECT_NEAR(*g.front, *c.front, 1e-4f);
    if (c.rear) EXPECT_NEAR(*g.rear, *c.rear, 1e-4f);
  }
  // The car's own pose: the same cone seen from a car turned round and moved.
  glm::mat4 carToWorld = glm::rotate(glm::translate(glm::mat4(1.0f), {10.0f, 0.0f, 10.0f}),
                                     glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // The first argument takes world positions into the car's frame, hence the inverse of the pose.
  // The car stands at z = 10 facing towards smaller z, so the cone at z = 6 is 4 ahead of its
  // centre, as in the first cone case.
  aids::Gaps turned = aids::MeasureGaps(glm::inverse(carToWorld), car, {At(10.0f, 6.0f)});
  ASSERT_TRUE(turned.front);
  EXPECT_NEAR(*turned.front, 1.5f, 1e-4f);
}

TEST(SensorGeometry, TheArcOfAPointOfTheCar) {
  // The rear axle does not slip sideways, so the turning centre lies on its line, at a distance of
  // wheelBase / tan(steer).
  const float wheelBase = 2.5f, rearAxle = -1.25f;
  // Straight on, forwards and backwards.
  aids::PathPoint p = aids::FollowArc({0.8f, 0.0f, -1.25f}, 0.0f, wheelBase, rearAxle, -3.0f);
  // With no steering there is no turning centre: the point keeps its x, and z goes from -1.25 to
  // -4.25.
  EXPECT_NEAR(p.position.x, 0.8f, 1e-5f);
  EXPECT_NEAR(p.position.z, -4.25f, 1e-5f);
  // Steering right so that the turning radius is 5 m: a quarter circle ends 5 m to the right,
  // 5 m on, facing right; the mirror image to the left; backwards it swings the other way.
  float steer = glm::degrees(std::atan(wheelBase / 5.0f));
  // A quarter of a circle of radius 5 is about 7.85 long. The steering angle is atan(2.5 / 5),
  // about 26.6 degrees.
  float quarter = 5.0f * glm::half_pi<float>();
  p = aids::FollowArc({0.0f, 0.0f, rearAxle}, steer, wheelBase, rearAxle, quarter);
  EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.position.z, rearAxle + 5.0f, 1e-4f);
  EXPECT_NEAR(p.heading, glm::half_pi<float>(), 1e-5f);
  p = aids::FollowArc({0.0f, 0.0f, rearAxle}, -steer, wheelBase, rearAxle, quarter);
  EXPECT_NEAR(p.position.x, -5.0f, 1e-4f);
  // In reverse the turning centre stays on the right, so x still ends at +5 while z goes back by
  // 5.
  p = aids::FollowArc({0.0f, 0.0f, rearAxle}, steer, wheelBase, rearAxle, -quarter);
  EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.position.z, rearAxle - 5.0f, 1e-4f);
  // The outer wheel runs on the wider circle.
  p = aids::FollowArc({-0.8f, 0.0f, rearAxle}, steer, wheelBase, rearAxle, quarter);
  // The distance is measured at the middle of the rear axle, not along the point's own circle. So
  // the quarter turn stays a quarter turn, and a point 0.8 to the left, on a radius of 5.8, ends
  // 5.8 further on.
  EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.position.z, rearAxle + 5.8f, 1e-4f);
}

TEST(SensorGeometry, TheBeepQuickensAsTheGapCloses) {
  // A negative interval means no beep at all, and zero means a continuous tone. Between those two
  // the interval shrinks with the gap.
  EXPECT_LT(ParkingAids::BeepInterval(std::nullopt), 0.0f);
  EXPECT_LT(ParkingAids::BeepInterval(3.2f), 0.0f);
  // Exactly 3.0 still counts as in range and gives the longest interval; 3.2 above is already
  // silent.
  EXPECT_FLOAT_EQ(ParkingAids::BeepInterval(3.0f), ParkingAids::kSlowestBeep);
  EXPECT_GT(ParkingAids::BeepInterval(2.0f), ParkingAids::BeepInterval(1.0f));
  EXPECT_GT(ParkingAids::BeepInterval(0.31f), 0.0f);
  EXPECT_EQ(ParkingAids::BeepInterval(0.29f), 0.0f);
  EXPECT_EQ(ParkingAids::BeepInterval(0.0f), 0.0f);
}

class ParkingAidsInLevels : public SessionFixture {
 protected:
  // Dereferences what it finds, so a level that has the aids must be open.
  ParkingAids& aids() { return *engine.FindObjectOfType<ParkingAids>(); }
  // The cast is unchecked and relies on the session fixture having installed a recording back end.
  cs::RecordingBackend& audio() {
    return static_cast<cs::RecordingBackend&>(engine.GetSystem<cs::AudioSystem>()->backend());
  }
  cs::GameObject* Hud(const std::string& path) { return engine.FindPath("GameplayCanvas/HUD/" + path); }
};

TEST_F(ParkingAidsInLevels, OnInTheFirstThreeLevelsUntilThePlayerChooses) {
  // Nothing has been saved yet, so the level number decides. After Set the saved choice wins in
  // both directions: on in level 8, off in level 1.
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(ParkingAidsSetting::On(level), level <= 3) << level;
  ParkingAidsSetting::Set(true);
  EXPECT_TRUE(ParkingAidsSetting::On(8));
  ParkingAidsSetting::Set(false);
  EXPECT_FALSE(ParkingAidsSetting::On(1));
  // The fallback of -1 tells a saved "off", which is 0, from a key that was never written.
  EXPECT_EQ(cs::PlayerPrefs::GetInt(ParkingAidsSetting::kKey, -1), 0);
}

// The pause panel's switch turns the aids off for this run and saves the choice for every level.
TEST_F(ParkingAidsInLevels, ThePausePanelSwitchesThemAndSavesTheChoice) {
  Open(2);
  RunToStart();
  engine.Step();
  EXPECT_TRUE(Hud("SensorPanel")->activeInHierarchy());
  ASSERT_TRUE(cs::EventSystem::Click(engine.FindPath("GameplayCanvas/BtnsPanel/PauseButton")));
  cs::GameObject* toggle = engine.FindPath("GameplayCanvas/pausePanel/Card/AidsToggle");
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->FindPath("Label")->GetComponent<cs::Text>()->text, "PARKING AIDS: ON");
  ASSERT_TRUE(cs::EventSystem::Click(toggle));
  EXPECT_EQ(toggle->FindPath("Label")->GetComponent<cs::Text>()->text, "PARKING AIDS: OFF");
  // The choice is saved by the click itself, while the game is still paused.
  EXPECT_EQ(cs::PlayerPrefs::GetInt(ParkingAidsSetting::kKey, -1), 0);
  ASSERT_TRUE(cs::EventSystem::Click(engine.FindPath("GameplayCanvas/pausePanel/Card/ResumeButton")));
  engine.RunFor(0.5);
  EXPECT_FALSE(Hud("SensorPanel")->activeInHierarchy());
  // Level 1 has the aids on by default, so a hidden panel here can only come from the saved
  // choice.
  Open(1);
  RunToStart();
  engine.Step();
  EXPECT_FALSE(Hud("SensorPanel")->activeInHierarchy());
}

// Level 10 backs in between parked cars: the rear sensor reads the one behind, its bar fills, the
// beep sounds, and the guide lines lie behind the car, only near the bay.
TEST_F(ParkingAidsInLevels, SensorsReadTheParkedCarsAndLinesShowNearTheBay) {
  ParkingAidsSetting::Set(true);
  Open(10);
  SetAutoplay(true);
  RunToStart();
  engine.Step();
  cs::GameObject* panel = Hud("SensorPanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->activeInHierarchy());
  // Both start at the far end of their range, so the first reading replaces them.
  float nearestRear = 1e9f, fullestRearBar = 0.0f;
  bool linesBehind = false, linesFarFromBay = false;
  auto* rearBar = Hud("SensorPanel/RearBar/rearFill")->GetComponent<cs::Image>();
  glm::vec3 bay = gm().currlevel->endingPos->transform().position();
  // The condition doubles as a probe: it samples sensors, bar and lines on its way to reporting
  // whether the level is complete.
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        if (aids().gaps().rear) nearestRear = std::min(nearestRear, *aids().gaps().rear);
        fullestRearBar = std::max(fullestRearBar, rearBar->fillAmount());
        glm::vec3 p = car().transform().position();
        // Distance along the ground; height is left out.
        float toBay = glm::length(glm::vec2(p.x - bay.x, p.z - bay.z));
        // The half metre of slack keeps a car right at the limit from counting as far away.
        if (aids().linesShown() && toBay > ParkingAids::kLinesNearBay + 0.5f) linesFarFromBay = true;
        if (aids().linesShown() && controller().inReverse()) {
          glm::vec3 dash = engine.FindPath("ParkingAids/GuideLines/LeftDash5")->transform().position();
          // Overwritten in each reversing frame that shows the lines, so the last such frame
          // decides. A result below -2 puts the dash more than 2 m behind the car's position.
          linesBehind = glm::dot(dash - p, car().transform().forward()) < -2.0f;
        }
        return gm().isGameComplete;
      },
      200.0));
  EXPECT_LT(nearestRear, 1.5f);
  // The bar shows how much of the range is used up: with a range of 3, a gap of 0.6 fills it to
  // 0.8. The smallest gap must therefore go with the fullest bar.
  EXPECT_NEAR(fullestRearBar, 1.0f - nearestRear / aids::kSensorRange, 0.05f);
  EXPECT_TRUE(linesBehind);
  EXPECT_FALSE(linesFarFromBay);
  EXPECT_FALSE(audio().Plays("sensor_beep").empty());
  // Once the run is over the aids stand down.
  engine.Step();
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_FALSE(aids().linesShown());
}

TEST_F(ParkingAidsInLevels, OffFromLevelFourAndSilentWithTheSoundSwitchOff) {
  Open(4);
  RunToStart();
  EXPECT_FALSE(Hud("SensorPanel")->activeInHierarchy());
  ParkingAidsSetting::Set(true);
  // The switch is stored the other way round from what its name suggests: 1 is off and 0 is on.
  cs::PlayerPrefs::SetInt("sound", 1);
  Open(10);
  SetAutoplay(true);
  RunToStart();
  engine.Step();
  EXPECT_TRUE(Hud("SensorPanel")->activeInHierarchy());
  engine.RunUntil([&] { return gm().isGameComplete; }, 200.0);
  EXPECT_TRUE(audio().Plays("sensor_beep").empty());
  EXPECT_TRUE(audio().Plays("sensor_tone").empty());
}

// The sensor card flashes in the very frame each beep sounds and is lit under the tone; with the
// sound switched off the beeps are gone and the flashes go on.
TEST_F(ParkingAidsInLevels, TheSensorCardFlashesWithEachBeepHeardOrNot) {
  ParkingAidsSetting::Set(true);
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    cs::PlayerPrefs::SetInt("sound", soundOn ? 0 : 1);
    // Drops the sounds of the earlier pass, so the beep count starts at zero again.
    audio().Clear();
    Open(10);
    SetAutoplay(true);
    RunToStart();
    auto* card = Hud("SensorPanel")->GetComponent<cs::Image>();
    std::size_t beeps = 0;
    int flashes = 0, unlitBeeps = 0, litUnderTone = 0, toneFrames = 0;
    bool wasLit = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          // Exact comparison works because the flash sets the card to this very constant.
          const bool lit = card->color == ParkingAids::kFlashColor;
          EXPECT_EQ(lit, aids().flashing());
          // Counts the change from unlit to lit, so a flash that lasts several frames counts once.
          if (lit && !wasLit) ++flashes;
          wasLit = lit;
          // The recording keeps growing, so a larger count than in the frame before means a beep
          // has just started.
          const std::size_t now = audio().Plays("sensor_beep").size();
          if (now > beeps && !lit) ++unlitBeeps;
          beeps = now;
          // Takes the smaller of the two gaps, whichever ends have one: a rear gap of 0.8 and a
          // front gap of 0.5 give 0.5, and a front gap alone is used as it is.
          auto nearest = aids().gaps().rear;
          if (aids().gaps().front && (!nearest || *aids().gaps().front < *nearest))
            nearest = aids().gaps().front;
          if (nearest && *nearest < ParkingAids::kContinuous) {
            ++toneFrames;
            litUnderTone += lit;
          }
          return gm().isGameComplete;
        },
        200.0));
    // The next pass opens its level without the autopilot still on.
    SetAutoplay(false);
    EXPECT_EQ(unlitBeeps, 0);
    EXPECT_GT(flashes, 3);
    EXPECT_EQ(litUnderTone, toneFrames);
    // At least as many and not exactly as many, because a lit stretch under the tone can count as
    // a flash without a beep.
    if (soundOn)
      EXPECT_GE(static_cast<std::size_t>(flashes), beeps);
    else
      EXPECT_EQ(beeps, 0u);
  }
}

// The aids only look: a bot run with them on ends where the same run with them off does.
TEST_F(ParkingAidsInLevels, NeverTouchThePhysics) {
  glm::vec3 ends[2];
  for (int on = 0; on < 2; ++on) {
    ParkingAidsSetting::Set(on == 1);
    // Each run starts on a fixed step, so the race starts on the same step of both.
    engine.Step(engine.clock().fixedTime + cs::Clock::kFixedDelta - engine.clock().time);
    Open(2);
    SetAutoplay(true);
    ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
    engine.RunFor(1.0);
    ends[on] = car().transform().position();
  }
  // Compared without a tolerance: the two runs must match to the last bit, so even a tiny push
  // from the aids would show.
  EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
}  // namespace game::test
