/*
 * Runs the gameplay interface through a race's stages: the start countdown, pausing, keys and
 * controller, the pedal, the clock and the message lines. A test writes its preferences before the
 * scene opens, then calls OpenGameplay to begin at the countdown or StartRace to begin after it.
 * It acts through clicks, simulated input or routines started on the UIManager, steps frames, and
 * reads back labels, visibility and the session's state. Waits use RunGame while the time scale is
 * 1 and RunReal while the interface has frozen it, since game time does not move then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay_ui/GameplayKeys.h"
#include "tests/game/gameplay_ui/GameplayUiFixture.h"

namespace game::test {
namespace {
using cs::PlayerPrefs;
using cs::Time;

// Equal to six of the fixture's 0.005 s steps.
constexpr double kTolerance = 0.03;  // a few small frames of overshoot across the waits

class HudTest : public GameplayUiFixture {};

TEST_F(HudTest, CountdownRunsThreeTwoOneGoAndReleasesTheRace) {
  struct Case {
    const char* name;
    int mode;
    // Left empty, the preference is not written at all, which differs from the 0 that brings up
    // the notice in the next test.
    std::optional<int> carRecommended;
    bool scoreShown;
  };
  const Case cases[] = {
      {"levels, car recommended", 1, 1, false},
      {"endless ignores a car that is not recommended", 2, std::nullopt, true},
      {"endless with the car recommended", 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Preferences outlive a pass of the loop: without this the second case would still find the
    // CarRecommended value of 1 written by the first.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Mode", c.mode);
    if (c.carRecommended) PlayerPrefs::SetInt("CarRecommended", *c.carRecommended);
    double t0 = OpenGameplay();
    EXPECT_FALSE(Shown("BtnsPanel"));
    EXPECT_EQ(Shown("HUD/ScoreDisplay"), c.scoreShown);

    // The first label comes 1.0 s after the scene starts and the others 0.9 s apart; the race is
    // released another 0.9 s after GO, at 4.6 s. StartRace relies on this when it runs 4.7 s.
    for (const auto& step :
         std::vector<std::pair<std::string, double>>{{"3", 1.0}, {"2", 1.9}, {"1", 2.8}, {"GO", 3.7}}) {
      const std::string& label = step.first;
      // Each wait starts where the last one ended, so the labels must come in this order. A label
      // that does not appear makes GameTimeWhen return -1, which fails the comparison.
      EXPECT_NEAR(GameTimeWhen([&] { return Label("HUD/StartTimer") == label; }) - t0, step.second,
                  kTolerance)
          << label;
      EXPECT_FALSE(Shown("carRecommendationPopup"));
      EXPECT_FALSE(gm().isGameStarted);
    }
    EXPECT_NEAR(GameTimeWhen([&] { return gm().isGameStarted; }) - t0, 4.6, kTolerance);
    EXPECT_EQ(Label("HUD/StartTimer"), "");
    EXPECT_TRUE(Shown("BtnsPanel"));
  }
}

TEST_F(HudTest, NoticeForACarNotRecommendedHoldsTheCountdownOnOne) {
  PlayerPrefs::SetInt("CarRecommended", 0);
  OpenGameplay();
  GameTimeWhen([&] { return Label("HUD/StartTimer") == "1"; });
  EXPECT_TRUE(Shown("carRecommendationPopup"));
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // Ten real seconds would be more than enough to finish the countdown if it ran on real time.
  RunReal(10.0);
  EXPECT_EQ(Label("HUD/StartTimer"), "1");
  EXPECT_FALSE(gm().isGameStarted);
  EXPECT_FALSE(Shown("BtnsPanel"));

  ASSERT_TRUE(Click("carRecommendationPopup/Card/ContinueButton"));
  // Game time stood still under the notice, so this is also the moment the countdown stopped. The
  // remaining steps keep their usual spacing: GO after 0.9 s and the release after 1.8 s.
  double resumed = engine.clock().time;
  EXPECT_FALSE(Shown("carRecommendationPopup"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_NEAR(GameTimeWhen([&] { return Label("HUD/StartTimer") == "GO"; }) - resumed, 0.9, kTolerance);
  EXPECT_NEAR(GameTimeWhen([&] { return gm().isGameStarted; }) - resumed, 1.8, kTolerance);
  EXPECT_TRUE(Shown("BtnsPanel"));
}

TEST_F(HudTest, PauseFreezesTheRaceClockUntilResumed) {
  StartRace();
  ASSERT_TRUE(Click("BtnsPanel/PauseButton"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Shown("BtnsPanel"));
  EXPECT_TRUE(Shown("pausePanel"));

  float clock = gm().currentTime;
  std::string shown = Label("HUD/RaceClock/raceTimerText");
  RunReal(5.0);
  EXPECT_EQ(gm().currentTime, clock);
  EXPECT_EQ(Label("HUD/RaceClock/raceTimerText"), shown);

  ASSERT_TRUE(Click("pausePanel/Card/ResumeButton"));
  EXPECT_TRUE(Shown("BtnsPanel"));
  EXPECT_FALSE(Shown("pausePanel"));
  RunGame(2.0);
  // The race clock counts down, so two seconds of play take two seconds off the value held during
  // the pause.
  EXPECT_NEAR(gm().currentTime, clock - 2.0f, 0.05f);
}

TEST_F(HudTest, PauseWithAdsLogsTheLevel) {
  StartAds();
  PlayerPrefs::SetInt("SelectedLevel", 4);
  StartRace();
  ASSERT_TRUE(Click("BtnsPanel/PauseButton"));
  // Only the latest recorded call is compared, because starting the ads and the race may record
  // others before it.
  EXPECT_EQ(analytics.calls.back(), "event level_paused_at_level_4");
}

TEST_F(HudTest, KeysAndControllerPressTheSameButtons) {
  StartRace();
  // Escape raises both pause and back: it must pause, not pause and resume in one frame.
  Tap(cs::Key::Escape);
  EXPECT_TRUE(Shown("pausePanel"));
  Tap(cs::Key::Escape);
  EXPECT_FALSE(Shown("pausePanel"));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The button is held for one frame and released in the next, as Tap does for keys, so the press
  // is seen as a single one.
  input.SetPadButton(0, cs::PadButton::Start, true);
  engine.Step(kStep);
  input.SetPadButton(0, cs::PadButton::Start, false);
  engine.Step(kStep);
  EXPECT_TRUE(Shown("pausePanel"));

  // gm() returns whichever session is current, so a reference to this one is kept to tell whether
  // the reload destroyed it.
  cs::Ref<GameManager> session(&gm());
  Tap(cs::Key::R);
  EXPECT_TRUE(Shown("loadingPanel"));
  // Restart is pressed from the pause, so the wait before the reload is measured in real time.
  RunReal(2.6);
  EXPECT_FALSE(session) << "restart reloads the scene behind the loading panel";
  EXPECT_EQ(engine.ActiveScene().name(), kGamePlayScene);
}

TEST_F(HudTest, TheRaceShowsItsKeysForTheDeviceThatPressedLast) {
  StartRace();
  ASSERT_TRUE(Shown("BtnsPanel/KeyHints"));
  const std::string keys = "C  CAMERA      ESC  PAUSE      R  RESTART";
  EXPECT_EQ(Label("BtnsPanel/KeyHints/Label"), keys);
  // Press and release fall between two frames, yet the row must still switch to the controller's
  // names.
  input.SetPadButton(0, cs::PadButton::Y, true);
  input.SetPadButton(0, cs::PadButton::Y, false);
  engine.Step(kStep);
  EXPECT_EQ(Label("BtnsPanel/KeyHints/Label"), "Y  CAMERA      START  PAUSE      BACK  RESTART");
  Tap(cs::Key::C);
  EXPECT_EQ(Label("BtnsPanel/KeyHints/Label"), keys);

  // The row follows the bindings, even mid-race; a control left without a key drops out.
  cs::Bindings b = input.bindings();
  b.SetKey(cs::Control::Camera, 0, cs::Key::V);
  // With no key in its slot, RESTART leaves the row together with the spacing before it.
  b.SetKey(cs::Control::Restart, 0, std::nullopt);
  input.SetBindings(b);
  engine.Step(kStep);
  EXPECT_EQ(Label("BtnsPanel/KeyHints/Label"), "V  CAMERA      ESC  PAUSE");
}

TEST_F(HudTest, LosingFocusPausesOnlyARace) {
  PlayerPrefs::SetInt("CarRecommended", 1);
  OpenGameplay();
  // Two seconds in, the countdown is still running; the 3 s that follow bring it to 5 s, past the
  // release at 4.6 s.
  RunGame(2.0);
  input.SetFocus(false);
  engine.Step(kStep);
  input.SetFocus(true);
  EXPECT_FALSE(Shown("pausePanel")) << "the countdown has no pause";

  RunGame(3.0);
  ASSERT_TRUE(gm().isGameStarted);
  input.SetFocus(false);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(HudTest, CameraKeyCyclesTheChaseViews) {
  StartRace();
  auto* camera = engine.FindObjectOfType<cs::ChaseCamera>();
  ASSERT_NE(camera, nullptr);
  // Three presses go once round the views and end on Chase.
  std::vector<cs::CameraMode> seen;
  for (int i = 0; i < 3; ++i) {
    Tap(cs::Key::C);
    seen.push_back(camera->mode());
  }
  EXPECT_EQ(seen, (std::vector{cs::CameraMode::TopDown, cs::CameraMode::Bumper, cs::CameraMode::Chase}));
}

TEST_F(HudTest, AcceleratorReportsWhileHeldFromScreenOrKeys) {
  StartRace();
  auto* pedal = Object("BtnsPanel/AccelerateButton")->GetComponent<cs::RectTransform>();
  auto* canvas = pedal->canvas();
  // Pointer events take window pixels, so the pedal's centre is converted from canvas units.
  glm::vec2 at = canvas->CanvasToScreen(pedal->CanvasCenter());
  events.PointerDown(at, 3);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_TRUE(ui().isRacePressed);
  events.PointerUp(at, 3);
  engine.Step(kStep);
  engine.Step(kStep);
  // The flag must be seen to drop before the key is tried, otherwise the key's check could pass on
  // what the pointer left behind.
  EXPECT_FALSE(ui().isRacePressed);

  input.Press(cs::DrivingInput::Accelerate);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_TRUE(ui().isRacePressed);
  input.Release(cs::DrivingInput::Accelerate);
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_FALSE(ui().isRacePressed);
}

TEST_F(HudTest, ClockShowsTwoDigitsEachSideOrZeroes) {
  // The race is not started, so the labels can be set by hand; each is read before another frame
  // runs.
  OpenGameplay();
  struct Case {
    float min, secs;
    const char* shown;
  };
  // Zero time and negative minutes give 00:00 without spaces, even for -1 minutes and 59 seconds;
  // other times have spaces round the colon.
  const Case cases[] = {
      {0, 0, "00:00"},     {-1, 0, "00:00"},  {-1, 59, "00:00"},  {0, 7, "00 : 07"},
      {12, 30, "12 : 30"}, {1, 5, "01 : 05"}, {0, 45, "00 : 45"},
  };
  for (const Case& c : cases) {
    ui().DisplayElapsedTime(c.min, c.secs);
    EXPECT_EQ(Label("HUD/RaceClock/raceTimerText"), c.shown) << c.min << " " << c.secs;
  }
}

TEST_F(HudTest, MessageLinesHideAfterTheirTime) {
  StartRace();
  UIManager& hud = ui();
  // A second message 1 s after the first is cleared when the first one's 3 s end.
  hud.StartRoutine(hud.DisplayText("Checkpoint!"));
  RunGame(1.0);
  hud.StartRoutine(hud.DisplayText("Refuelled"));
  EXPECT_EQ(Label("HUD/checkPointTextParent/checkPointReachedText"), "Refuelled");
  // That makes 2.9 s since the first message; the next 0.2 s pass its 3 s limit, so the second
  // message has been up for only about 2.1 s.
  RunGame(1.9);
  EXPECT_TRUE(Shown("HUD/checkPointTextParent"));
  RunGame(0.2);
  EXPECT_FALSE(Shown("HUD/checkPointTextParent"));
  EXPECT_EQ(Label("HUD/checkPointTextParent/checkPointReachedText"), "");

  hud.StartRoutine(hud.ShowBossModeText());
  // No frame has run yet: StartRoutine itself carries the routine as far as showing the object.
  EXPECT_TRUE(Shown("HUD/bossModeObject"));
  RunGame(3.05);
  EXPECT_FALSE(Shown("HUD/bossModeObject"));
}

TEST_F(HudTest, MotivationNeverDrawsTheLastOfSeveralMessages) {
  StartRace();
  UIManager& hud = ui();
  struct Case {
    std::vector<std::string> messages;
    std::set<std::string> possible;
  };
  // With several messages the last is left out of the draw, but a single message must still be
  // drawn although it is also the last.
  const Case cases[] = {{{"A", "B", "C"}, {"A", "B"}}, {{"Only"}, {"Only"}}};
  for (const Case& c : cases) {
    hud.textMessages = c.messages;
    std::set<std::string> seen;
    // Sixty draws make it practically certain that both A and B turn up, which the exact
    // comparison of the sets needs. No frame runs between them, so their hide times coincide and
    // one wait covers them all.
    for (int i = 0; i < 60; ++i) {
      hud.StartRoutine(hud.ShowRandomMotivationMessage());
      EXPECT_TRUE(Shown("HUD/motivationParent"));
      seen.insert(Label("HUD/motivationParent/motivationMessageText"));
    }
    EXPECT_EQ(seen, c.possible);
    RunGame(2.05);
    EXPECT_FALSE(Shown("HUD/motivationParent"));
  }
}

// An endless run can put the boss banner, a checkpoint or fuel message and a motivation line up
// together: each has its own place, clear of the others and of the clock, gauges and score.
TEST_F(HudTest, MessagesShownTogetherNeverOverlapEachOtherOrTheGauges) {
  PlayerPrefs::SetInt("Mode", 2);
  StartRace();
  UIManager& hud = ui();
  hud.StartRoutine(hud.ShowBossModeText());
  hud.StartRoutine(hud.DisplayText("CheckPoint Reached !! 17 seconds added!!"));
  hud.StartRoutine(hud.ShowRandomMotivationMessage());
  engine.Step(kStep);
  // Packs an element's canvas rectangle as minimum x and y, then maximum x and y, which is the
  // order apart expects.
  auto box = [&](const std::string& path) {
    auto* rt = Object(path)->GetComponent<cs::RectTransform>();
    glm::vec2 c = rt->CanvasCenter(), half = rt->rect().size() * 0.5f;
    return glm::vec4(c - half, c + half);
  };
  // Rectangles that only touch count as apart: one ending at x 100 and another starting at 100
  // pass.
  auto apart = [](glm::vec4 a, glm::vec4 b) { return a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y; };
  const std::vector<std::string> messages{"HUD/bossModeObject", "HUD/checkPointTextParent",
                                          "HUD/motivationParent"};
  std::vector<std::string> others{"HUD/RaceClock", "HUD/ProgressBar", "HUD/FuelGauge", "HUD/ScoreDisplay",
                                  "BtnsPanel/PauseButton"};
  for (const std::string& m : messages) {
    // A hidden message would make the overlap checks below meaningless, so the test stops here.
    ASSERT_TRUE(Shown(m)) << m;
    for (const std::string& o : others) EXPECT_TRUE(apart(box(m), box(o))) << m << " over " << o;
    // Each message joins the obstacles for the next, so the three are checked against five, six
    // and seven elements and every pair of messages is compared once.
    others.push_back(m);
  }
}

}  // namespace
}  // namespace game::test
