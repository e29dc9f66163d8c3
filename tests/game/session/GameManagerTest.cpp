/*
 * Checks a game session from set-up to its end by opening the gameplay scene with a saved level
 * and car, then moving the clock, the fuel or a hurdle and reading the panels and saved values
 * that result. Set-up reads the saved choices, so they are stored before the scene loads, and a
 * race rule is tested only after RunToStart has let the countdown finish. Loops reopen the scene
 * for each case because a finished session does not start over. The last test covers a separate
 * controller that picks a level from a plain list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bay/Parking.h"
#include "game/content/GameContent.h"
#include "game/flow/Task_1.h"
#include "game/gameplay_ui/GradeGoals.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/scenes/LevelBuilder.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

using cs::PlayerPrefs;

// A null object counts as inactive, so a false result does not prove that the object exists. Tests
// for which that matters assert the pointer first.
bool Active(cs::GameObject* o) {
  return o && o->activeInHierarchy();
}

using GameManagerSetUp = SessionFixture;

TEST_F(GameManagerSetUp, PutsTheSavedCarOnTheSavedLevel) {
  Open(3, 2);
  EXPECT_EQ(gm().ModeName, GameMode::Normal);
  EXPECT_EQ(gm().levelNo, 3);
  EXPECT_EQ(gm().setup.CarIndex, 2);
  ASSERT_TRUE(gm().currlevel);
  // Levels are numbered from 1 and cars from 0: level 3 is entry 2 of its list, while car 2 is
  // entry 2 of its own.
  EXPECT_EQ(&gm().currlevel->gameObject(), gm().LevelList[2].get());
  EXPECT_EQ(gm().coinsToReward, gm().currlevel->coinReward);
  EXPECT_EQ(gm().currentTime, gm().currlevel->time);
  EXPECT_EQ(gm().fuel.fuelValue, gm().playerController->fuelRange);
  EXPECT_EQ(&car(), gm().CarsList[2].get());
  EXPECT_TRUE(car().activeSelf());
  for (int i : {0, 1, 3}) EXPECT_FALSE(gm().CarsList[i]->activeSelf()) << i;
  for (std::size_t i = 0; i < gm().LevelList.size(); ++i)
    EXPECT_EQ(gm().LevelList[i]->activeSelf(), i == 2) << i;
  glm::vec3 start = gm().currlevel->vehiclePos->transform().position();
  // Only x and z are compared; the height of the car above the marker is not part of this check.
  EXPECT_NEAR(glm::distance(glm::vec2(car().transform().position().x, car().transform().position().z),
                            glm::vec2(start.x, start.z)),
              0.0f, 0.05f);
}

// The scene builds the level it plays; another, switched on later, builds into the same tree of
// objects and components as a level built in full, its bay reporting to the session.
TEST_F(GameManagerSetUp, ALevelNotPlayedIsBuiltInFullWhenFirstSwitchedOn) {
  // Writes a tree as text: name, component count, then the children inside the brackets. An object
  // A with two components and a child B with one gives "A(2B(1))". It is a std::function because
  // the lambda has to call itself.
  std::function<std::string(const cs::GameObject&)> shape = [&](const cs::GameObject& o) {
    std::string s = o.name() + "(" + std::to_string(o.components().size());
    for (const auto& child : o.children()) s += shape(*child);
    return s + ")";
  };
  Open(3);
  cs::GameObject* holder = cs::GameObject::Create("holder");
  // Switched off so that the reference level built under it does not become active beside the one
  // being played.
  holder->SetActive(false);
  const std::string full = shape(*BuildLevel(holder, 7, GameContent::Current()->levels[6]));
  cs::GameObject& other = *gm().LevelList[6];
  auto* level = other.GetComponent<Level>();
  ASSERT_TRUE(level);
  // Until it is needed, an unplayed level is a bare object with its Level component and no
  // children.
  EXPECT_TRUE(other.children().empty());
  level->BuildContent();
  level->BuildContent();  // once only
  EXPECT_EQ(shape(other), full);
  ASSERT_TRUE(level->vehiclePos);
  std::vector<Parking*> bays;
  // The level is still switched off, so inactive objects have to be included in the search.
  // Exactly one listener on each bay also shows that the second BuildContent did not subscribe
  // again.
  other.GetComponentsInChildren(bays, true);
  ASSERT_FALSE(bays.empty());
  for (Parking* bay : bays) EXPECT_EQ(bay->parked.ListenerCount(), 1);
}

TEST_F(GameManagerSetUp, ModeTwoIsEndlessWithCarZero) {
  PlayerPrefs::SetInt("Mode", 2);
  // A saved car that differs from 0 shows that endless mode overrides the choice instead of
  // happening to agree with it.
  PlayerPrefs::SetInt("SelectedVehicle_", 3);
  engine.LoadScene(kGamePlayScene);
  engine.Step();
  EXPECT_EQ(gm().ModeName, GameMode::Endless);
  EXPECT_EQ(gm().setup.CarIndex, 0);
  EXPECT_EQ(gm().levelNo, 0);
  EXPECT_EQ(gm().coinsToReward, 0);
  EXPECT_EQ(gm().currentTime, gm().endless.endlessRaceTimer);
}

TEST_F(GameManagerSetUp, SavedChoicesOutsideTheSceneFallBackToTheNearest) {
  struct Case {
    int level, car, wantLevelIndex, wantCar;
  } cases[] = {{11, 1, 9, 1}, {0, 1, 0, 1}, {2, 40, 1, 5}, {2, -3, 1, 0}};
  // Values are clamped to the lists: level 11 gives the last entry, index 9, and level 0 the
  // first; car 40 gives 5 and car -3 gives 0.
  for (const Case& c : cases) {
    Open(c.level, c.car);
    EXPECT_EQ(&gm().currlevel->gameObject(), gm().LevelList[c.wantLevelIndex].get()) << c.level;
    EXPECT_EQ(gm().setup.CarIndex, c.wantCar) << c.car;
  }
}

TEST_F(GameManagerSetUp, LevelTenTurnsOffTheVideoButtonsAndNineKeepsThem) {
  for (int level : {9, 10}) {
    Open(level);
    engine.RunFor(0.5);
    bool inert = level >= 10;
    EXPECT_EQ(ui().pauseWatchVideoBtn->interactable(), !inert) << level;
  }
}

using GameManagerRules = SessionFixture;

TEST_F(GameManagerRules, UnlockOnlyFromTheHighestOpenLevel) {
  struct Case {
    int current, completed, after;
  } cases[] = {{5, 3, 5}, {5, 5, 6}, {1, 1, 2}, {10, 10, 11}};
  // Replaying level 3 with 5 open changes nothing, while finishing 5 opens 6. Finishing level 10
  // stores 11, one past the last level, which set-up brings back to the last one when it is
  // opened.
  for (const Case& c : cases) {
    Open(c.completed);
    PlayerPrefs::SetInt("CurrentLevel", c.current);
    gm().UnlockLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 1), c.after) << c.current << " " << c.completed;
  }
}

TEST_F(GameManagerRules, StarGradeFromTheTimeLeft) {
  // The time left as a share of the level's limit.
  struct Case {
    float left;
    int stars;
  } cases[] = {{0.99f, 5}, {0.5f, 5}, {0.499f, 3}, {0.25f, 3}, {0.249f, 2}, {0.002f, 2}};
  // Both limits are inclusive: half the time left earns five stars and a quarter earns three. With
  // a limit of 100 seconds, 50 left gives five, 49.9 gives three and 24.9 gives two.
  for (const Case& c : cases) {
    Open(1);
    gm().currentTime = c.left * gm().currlevel->time;
    gm().SetStarCount();
    EXPECT_EQ(gm().GetStarCount(), c.stars) << c.left;
  }
}

// The start says what each grade needs, under the countdown, and goes once the race runs; an
// endless run has no grade to show.
TEST_F(GameManagerRules, TheStartShowsWhatEachGradeNeedsUntilTheRaceRuns) {
  // Whole seconds, rounded up: leaving what the line says always earns the grade.
  const std::string five = "\u2605\u2605\u2605\u2605\u2605", three = "\u2605\u2605\u2605",
                    two = "\u2605\u2605";
  EXPECT_EQ(GradeGoals::Goals(100.0f),
            five + " 00:50 LEFT    " + three + " 00:25 LEFT    " + two + " IN TIME");
  // Half of 35 is 17.5, shown as 18, and a quarter is 8.75, shown as 9. Rounding down would
  // promise three stars for 8 seconds, which is a share of 0.229 and earns only two.
  EXPECT_EQ(GradeGoals::Goals(35.0f),
            five + " 00:18 LEFT    " + three + " 00:09 LEFT    " + two + " IN TIME");
  EXPECT_EQ(GradeGoals::Goals(150.0f),
            five + " 01:15 LEFT    " + three + " 00:38 LEFT    " + two + " IN TIME");
  Open(1);
  cs::GameObject* goals = engine.FindPath("GameplayCanvas/HUD/GradeGoals");
  ASSERT_TRUE(goals);
  EXPECT_TRUE(Active(goals));
  EXPECT_EQ(goals->FindPath("Label")->GetComponent<cs::Text>()->text, GradeGoals::Goals(gm().clock.limit));
  RunToStart();
  // One more frame lets the display react to the start of the race.
  engine.Step();
  EXPECT_FALSE(Active(goals));

  PlayerPrefs::SetInt("Mode", 2);
  engine.LoadScene(kGamePlayScene);
  engine.Step();
  engine.Step();
  EXPECT_FALSE(Active(engine.FindPath("GameplayCanvas/HUD/GradeGoals")));
}

TEST_F(GameManagerRules, CompletionPaysOnceAndOpensThePanelAfterThreeSeconds) {
  Open(2);
  RunToStart();
  int reward = gm().coinsToReward;
  // A routine runs up to its first wait as soon as it is started, which is why the results can be
  // read below without a step. The first outcome settles the session, so the second completion and
  // the failure must change nothing.
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelComplete());
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelComplete());
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelFail());
  EXPECT_TRUE(gm().isGameComplete);
  EXPECT_FALSE(gm().isGameOver);
  EXPECT_EQ(Constants::GetTotalCash(), reward);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 1), 3);
  // 2.95 and then 3.05 seconds bracket the three-second delay. The cash is read again at the end
  // to catch a payment made when the panel opens.
  engine.RunFor(2.95);
  EXPECT_FALSE(Active(ui().levelClearPanel.get()));
  engine.RunFor(0.1);
  EXPECT_TRUE(Active(ui().levelClearPanel.get()));
  EXPECT_FALSE(Active(ui().BtnsPanel.get()));
  EXPECT_EQ(Constants::GetTotalCash(), reward);
}

TEST_F(GameManagerRules, AHurdleStopsTheCarDeadAndFailsAfterTwoAndAHalfSeconds) {
  Open(1);
  RunToStart();
  auto* input = engine.GetSystem<cs::InputSystem>();
  input->Press(cs::DrivingInput::Accelerate);
  engine.RunFor(1.5);
  input->Release(cs::DrivingInput::Accelerate);
  // If the car were not moving, the check that the hurdle stops it would prove nothing.
  ASSERT_GT(controller().speed(), 5.0f);
  // A cone dropped just ahead of the car.
  cs::GameObject* cone = gm().currlevel->gameObject().FindPath("Hurdles/Cone");
  ASSERT_TRUE(cone);
  cone->transform().SetPosition(car().transform().position() + car().transform().forward() * 3.5f);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameOver; }, 2.0));
  // The delay is measured from here on the engine clock, before the extra step, so that step
  // counts towards the 2.5 seconds.
  double failedAt = engine.clock().time;
  engine.Step();
  EXPECT_LT(glm::length(car().GetComponent<cs::Rigidbody>()->velocity()), 1.0f);
  engine.RunUntil([&] { return Active(ui().gameOverPanel.get()); }, 4.0);
  EXPECT_NEAR(engine.clock().time - failedAt, 2.5, 0.05);
  EXPECT_EQ(cs::Time::timeScale(), 0.0f);
  EXPECT_EQ(cs::AudioListener::volume(), 0.0f);
  // The continue offer counts down in real time while the race clock stands still.
  float clock = gm().currentTime;
  engine.RunFor(1.5);  // the offer shows whole seconds left, rounded up
  EXPECT_EQ(gm().currentTime, clock);
  ASSERT_TRUE(ui().watchVideoTimer);
  // This fits an offer of 15 seconds: after 1.5 of them 13.5 are left, which is shown as 14.
  EXPECT_EQ(std::stof(ui().watchVideoTimer->text), 14.0f);
  // Reaching the destination after the failure changes nothing.
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelComplete());
  EXPECT_FALSE(gm().isGameComplete);
  EXPECT_EQ(Constants::GetTotalCash(), 0);
}

// The car is inert until the race starts: held pedals move it neither under the cut-scene nor
// in the countdown, and a hurdle it stands on then ends nothing.
TEST_F(GameManagerRules, TheCarStaysStillAndUnhurtUnderTheCutSceneAndTheCountdown) {
  PlayerPrefs::SetInt("VideoPlayCounter", 0);  // the first game of this menu visit: the intro plays
  Open(1);
  auto* intro = engine.FindObjectOfType<Task_1>();
  ASSERT_TRUE(intro);
  engine.RunFor(1.0);
  glm::vec3 start = car().transform().position();
  HoldThrottle();
  cs::GameObject* cone = gm().currlevel->gameObject().FindPath("Hurdles/Cone");
  ASSERT_TRUE(cone);
  // Close enough to touch the car where it stands, so the contact happens while the intro is still
  // running.
  cone->transform().SetPosition(start + car().transform().forward() * 1.5f);
  engine.RunFor(8.0);
  EXPECT_EQ(gm().phase(), SessionPhase::Intro);
  EXPECT_LT(glm::distance(car().transform().position(), start), 0.1f);
  EXPECT_FALSE(gm().isGameOver) << "a contact under the cut-scene fails nothing";
  // Moved far below the road, as it would otherwise fail the run once the race starts.
  cone->transform().SetPosition(start + glm::vec3(0.0f, -50.0f, 0.0f));
  intro->Skip_Button();
  EXPECT_EQ(gm().phase(), SessionPhase::Countdown);
  engine.RunFor(4.0);
  EXPECT_LT(glm::distance(car().transform().position(), start), 0.1f);
  RunToStart();
  engine.RunFor(2.0);
  // The throttle has been held since the intro. That the car now moves shows the pedal was working
  // all along and only the session phase held it back.
  EXPECT_GT(glm::distance(car().transform().position(), start), 3.0f);
  EXPECT_FALSE(gm().isGameOver);
}

TEST_F(GameManagerRules, TheClockRunningOutFailsWithZeroShown) {
  Open(1);
  RunToStart();
  // Shortens the wait; the failure still comes from the clock running down by itself.
  gm().currentTime = 0.5f;
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameOver; }, 1.0));
  EXPECT_LT(gm().currentTime, 0.1f);
  cs::Text* label = ui().raceTimerText.get();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "00:00");
  // Just longer than the 2.5 seconds between a failure and its panel.
  engine.RunFor(2.6);
  EXPECT_TRUE(Active(ui().gameOverPanel.get()));
}

TEST_F(GameManagerRules, FuelBurnsPerSixtiethOfASecondWhateverTheFrameRate) {
  for (double frame : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0}) {
    Open(1);
    RunToStart();
    HoldThrottle();
    float before = gm().fuel.fuelValue;
    double end = engine.clock().time + 1.0;
    while (engine.clock().time < end - 1e-9) engine.Step(frame);
    // At 30 frames a second a frame has to burn two portions on average, and at 144 one portion
    // lasts 2.4 frames. The tolerance of one portion covers a burn that falls just outside the
    // measured second.
    EXPECT_NEAR(before - gm().fuel.fuelValue, 60 * gm().fuel.fuelValToDecrement,
                gm().fuel.fuelValToDecrement + 1e-3)
        << frame;
    // The same engine serves every case, so the pedal is released before the next scene opens.
    HoldThrottle(false);
  }
}

// The failure is reported once, with its cause, whichever way the run ends.
TEST_F(GameManagerRules, TheFailureSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> cause;
    FailReason want;
  };
  // The causes call gm() and car() only when run, so each acts on the session opened for its own
  // case.
  const Case cases[] = {
      {"hurdle", [this] { car().GetComponent<PlayerController>()->StartRoutine(gm().LevelFail()); },
       FailReason::HurdleHit},
      {"time out", [this] { gm().currentTime = 0.05f; }, FailReason::TimeOut},
      {"out of fuel", [this] { gm().fuel.fuelValue = 0.0f; }, FailReason::OutOfFuel},
  };
  for (const Case& c : cases) {
    Open(1);
    RunToStart();
    std::vector<FailReason> seen;
    gm().events.failed.AddListener([&](FailReason r) { seen.push_back(r); });
    c.cause();
    ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameOver; }, 1.0)) << c.what;
    // Runs on after the failure so that a second report would be caught; comparing the whole list
    // then proves there was exactly one.
    engine.RunFor(0.5);
    EXPECT_EQ(gm().phase(), SessionPhase::Failed) << c.what;
    EXPECT_EQ(seen, std::vector{c.want}) << c.what;
  }
}

TEST_F(GameManagerRules, RunningOutOfFuelFailsWithTheMessage) {
  Open(1);
  RunToStart();
  gm().fuel.fuelValue = 2.0f;
  HoldThrottle();
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameOver; }, 1.0));
  EXPECT_TRUE(gm().fuel.isFuelEmpty);
  engine.Step();
  bool shown = false;
  // The message is looked for by its text across the whole scene, and it counts only if the object
  // and its parents are active.
  engine.ForEachObject([&](cs::GameObject& o) {
    if (auto* t = o.GetComponent<cs::Text>(); t && o.activeInHierarchy() && t->text == "You Ran Out Of Fuel")
      shown = true;
  });
  EXPECT_TRUE(shown);
}

TEST_F(GameManagerRules, AContinueRespawnsAboveTheStartOrTheLastCheckpoint) {
  Open(6);  // a level with checkpoints
  RunToStart();
  glm::vec3 start = gm().currlevel->vehiclePos->transform().position();
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelFail());
  // The tank is emptied as well, because a continue has to refill it and clear the flag; either
  // one left over would end the resumed run again.
  gm().fuel.fuelValue = 0.0f;
  gm().fuel.isFuelEmpty = true;
  float clock = gm().currentTime;
  gm().RewardedVideoCB();
  EXPECT_FALSE(gm().isGameOver);
  EXPECT_FALSE(gm().fuel.isFuelEmpty);
  EXPECT_EQ(gm().fuel.fuelValue, gm().playerController->fuelRange);
  EXPECT_EQ(gm().currentTime, clock + 30.0f);
  // A continue drops the car 4 m above the start if no checkpoint was passed, and 2 m above the
  // last checkpoint otherwise.
  EXPECT_NEAR(car().transform().position().y, start.y + 4.0f, 1e-3);

  cs::GameObject* checkpoint = gm().currlevel->gameObject().Child("CheckPoint1");
  ASSERT_TRUE(checkpoint);
  gm().CallCheckPointReached(*checkpoint);
  EXPECT_FALSE(checkpoint->activeSelf());
  EXPECT_EQ(gm().currentTime, clock + 30.0f);  // no bonus time outside Endless mode
  car().GetComponent<PlayerController>()->StartRoutine(gm().LevelFail());
  gm().RewardedVideoCB();
  // The passed checkpoint is hidden but keeps its position, which is where the respawn is
  // expected.
  glm::vec3 at = checkpoint->transform().position();
  EXPECT_NEAR(glm::distance(car().transform().position(), at + glm::vec3(0, 2, 0)), 0.0f, 1e-3);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using GameControllerTest = SessionFixture;

TEST_F(GameControllerTest, ActivatesTheSavedLevelOnItsOwn) {
  struct Case {
    int saved;
    int level;      // as the game's one level chooser reads it: 0 names no level, so level 1
    int activated;  // index, or -1 for none
  } cases[] = {{2, 2, 1}, {1, 1, 0}, {3, 3, 2}, {4, 4, -1}, {0, 1, 0}};
  // Saved level 4 with three levels in the list activates none and leaves currentLevel null,
  // unlike the gameplay scene, which falls back to its last level.
  for (const Case& c : cases) {
    cs::PlayerPrefs::SetInt("SelectedLevel", c.saved);
    cs::PlayerPrefs::SetInt("SelectedVehicle_", 4);
    engine.LoadScene(kStartScene);  // a fresh, empty-handed scene for each case
    engine.Step();
    auto* controller = cs::GameObject::Create("GameController")->AddComponent<GameController>();
    std::vector<cs::GameObject*> levels;
    for (int i = 0; i < 3; ++i) {
      cs::GameObject* level = cs::GameObject::Create("Level" + std::to_string(i + 1));
      level->AddComponent<Level>();
      // Switched off beforehand, so a level found active can only have been activated by the
      // controller.
      level->SetActive(false);
      controller->levels.push_back(level);
      levels.push_back(level);
    }
    // The list must be filled before this first step, in which the controller chooses its level.
    engine.Step();
    EXPECT_EQ(GameController::Instance, controller);
    EXPECT_EQ(controller->LevelNo(), c.level);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i]->activeSelf(), i == c.activated) << c.saved << " " << i;
    EXPECT_EQ(controller->currentLevel.get(),
              c.activated < 0 ? nullptr : levels[c.activated]->GetComponent<Level>());
    controller->CarToEnable();
    EXPECT_EQ(controller->CarIndex(), 4);
  }
}

}  // namespace
}  // namespace game::test
