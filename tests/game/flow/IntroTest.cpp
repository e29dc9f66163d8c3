#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/flow/ScreenFaderSB.h"
#include "game/flow/Task_1.h"
#include "game/scenes/IntroBuilder.h"
#include "tests/support/TempDir.h"

namespace game::test {

// The intro in a scene of its own: an interface panel and a gameplay camera to hand over to.
class IntroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem<cs::PrefsStore>(dir.path() / "prefs.json");
    engine.RegisterScene({"Play", [this] { Build(); }, nullptr});
  }
  void Build() {
    panel = cs::GameObject::Create("GamePlay_Panel");
    camera = cs::GameObject::Create("cam");
    camera->AddComponent<cs::Camera>();
    task = BuildIntro(panel.get(), camera.get(), {}, {});
  }
  void Load() {
    engine.LoadScene("Play");
    engine.Step();
    engine.Step();
  }
  bool Shown(const cs::Ref<cs::GameObject>& o) { return o && o->activeInHierarchy(); }
  cs::Camera* Eye() { return cs::Camera::Active(engine); }

  cs::test::TempDir dir{"curbside-intro"};
  cs::Engine engine;
  cs::Ref<cs::GameObject> panel, camera;
  cs::Ref<Task_1> task;
};

TEST_F(IntroTest, PlaysOncePerMenuVisitAndHidesTheInterfaceMeanwhile) {
  Load();
  EXPECT_EQ(cs::PlayerPrefs::GetInt("VideoPlayCounter"), 1);
  EXPECT_TRUE(Shown(task->Animation_Panel));
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(&Eye()->gameObject(), task->Camera_Start.get());
  // A restart of the level skips it straight to the interface and the gameplay camera.
  Load();
  EXPECT_FALSE(Shown(task->Animation_Panel));
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(Shown(task->props));
  EXPECT_EQ(&Eye()->gameObject(), camera.get());
  // The menu resets the flag on each visit (see the menu tests); then it plays again.
  cs::PlayerPrefs::SetInt("VideoPlayCounter", 0);
  Load();
  EXPECT_TRUE(Shown(task->Animation_Panel));
}

TEST_F(IntroTest, LeftToRunTheInterfaceAppearsAfterThirtyOneSecondsAtNormalSpeed) {
  Load();
  engine.RunFor(10.5);
  EXPECT_TRUE(ScreenFaderSB::SF_Instance->IsFadeIn ||
              ScreenFaderSB::SF_Instance->FaderImage->color.a >= 1.0f);
  engine.RunFor(11.0);  // 21.5 s: the taxis have been swapped
  EXPECT_FALSE(Shown(task->Taxi1));
  EXPECT_TRUE(Shown(task->Taxi2));
  EXPECT_FALSE(Shown(task->customer));
  engine.RunFor(9.5);  // 31.0 s
  EXPECT_FALSE(Shown(panel));
  engine.RunFor(0.3);
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(Shown(task->Animation_Panel));
  EXPECT_TRUE(task->Femeale_EndPoint->activeSelf());
  EXPECT_FALSE(Shown(task->props)) << "the second taxi and the customer stay on the road";
  EXPECT_EQ(&Eye()->gameObject(), camera.get());
}

TEST_F(IntroTest, SkippingAtFifteenSecondsShowsTheInterfaceAndNothingLaterHappens) {
  Load();
  engine.RunFor(15.0);
  auto start = task->customer->transform().position();
  task->Skip_Button();
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(Shown(task->Animation_Panel));
  // The cast leaves the road, in the state the cut-scene had reached: no later step happens.
  EXPECT_FALSE(Shown(task->props));
  engine.RunFor(20.0);
  EXPECT_FALSE(Shown(task->props));
  EXPECT_TRUE(task->Taxi1->activeSelf());
  EXPECT_FALSE(task->Taxi2->activeSelf());
  EXPECT_FALSE(task->Femeale_EndPoint->activeSelf());
  EXPECT_FALSE(task->Movementchk);
  EXPECT_EQ(task->customer->transform().position(), start);
}

// Played to its end at any frame rate, with or without a stall among its overlapping fades, the
// intro leaves the screen clear for the run.
TEST_F(IntroTest, PlayedToItsEndTheFaderEndsFullyClearAtAnyFrameRate) {
  struct Case {
    const char* name;
    double frame;
    double stallAt;  // seconds into the intro of one 250 ms frame; 0 for none
  } cases[] = {{"20 fps: the customer's cut starts before the fade to black has ended", 1.0 / 20.0, 0.0},
               {"30 fps", 1.0 / 30.0, 0.0},
               {"60 fps", 1.0 / 60.0, 0.0},
               {"144 fps", 1.0 / 144.0, 0.0},
               {"60 fps, a stall as the customer walks off", 1.0 / 60.0, 20.0},
               {"30 fps, a stall at the first cut", 1.0 / 30.0, 10.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 0);
    Load();
    bool stalled = false;
    for (double t = 0.0; t < 32.0;) {
      double step = !stalled && c.stallAt > 0.0 && t >= c.stallAt ? 0.25 : c.frame;
      stalled = stalled || step == 0.25;
      engine.Step(step);
      t += step;
    }
    ASSERT_TRUE(Shown(panel));
    ScreenFaderSB* fader = ScreenFaderSB::SF_Instance;
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(fader->IsFadeIn);
    EXPECT_FALSE(fader->IsFadeOut);
    EXPECT_EQ(fader->FaderImage->color.a, 0.0f);
  }
}

// Each shot changes at its own second of the schedule, not a frame earlier.
TEST_F(IntroTest, EachShotChangesOnTheSecondOfItsStep) {
  struct Case {
    const char* step;
    double at;
    std::function<bool(Task_1&)> done;
  };
  const Case cases[] = {
      {"second camera", 5.0, [](Task_1& t) { return t.Camera2->activeSelf(); }},
      {"first camera off", 6.0, [](Task_1& t) { return !t.Camera_Start->activeSelf(); }},
      {"third camera", 12.0, [](Task_1& t) { return t.Camera3->activeSelf(); }},
      {"customer walks", 17.0, [](Task_1& t) { return t.Movementchk; }},
      {"customer gone", 20.5, [](Task_1& t) { return !t.customer->activeSelf(); }},
      {"taxis swapped", 21.2, [](Task_1& t) { return t.Taxi2->activeSelf(); }},
      {"end point", 28.2, [](Task_1& t) { return t.Femeale_EndPoint->activeSelf(); }},
  };
  for (const Case& c : cases) {
    cs::PlayerPrefs::SetInt("VideoPlayCounter", 0);
    Load();
    double start = engine.clock().time - cs::Engine::kHeadlessStep;  // within a frame of the intro's start
    while (engine.clock().time < start + c.at - 0.05) engine.Step(0.01);
    EXPECT_FALSE(c.done(*task)) << c.step;
    while (engine.clock().time < start + c.at + 0.05) engine.Step(0.01);
    EXPECT_TRUE(c.done(*task)) << c.step;
  }
}

}  // namespace game::test
