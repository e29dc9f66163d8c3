#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundController.h"
#include "game/flow/Loading.h"
#include "game/flow/ScreenFaderSB.h"
#include "game/flow/SplashUI.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {

TEST(LoadingLabel, PercentIsRoundedToTwoDecimalsInItsShortestForm) {
  struct Case {
    float progress;
    const char* text;
  } cases[] = {{0.455f, "45.5 %"},   {0.9f, "90 %"},        {0.0f, "0 %"},  {1.0f, "100 %"},
               {0.3333f, "33.33 %"}, {0.12346f, "12.35 %"}, {0.05f, "5 %"}, {0.101f, "10.1 %"}};
  for (const Case& c : cases) EXPECT_EQ(Loading::FormatPercent(c.progress), c.text) << c.progress;
}

class StartSceneTest : public GameFixture {
 protected:
  Loading& Loader() { return *Find("SplashCanvas/LoadingScreen")->GetComponent<Loading>(); }
};

TEST_F(StartSceneTest, TheLoadingScreenFollowsTheMenuLoadAndLetsItInAtNinetyPercent) {
  StartGame(*engine);
  engine->Step();
  engine->Step();  // the loading screen starts the load
  ASSERT_EQ(Scene(), kStartScene);
  std::shared_ptr<cs::AsyncOperation> load = Loader().asynchOperation;
  ASSERT_TRUE(load);
  int frames = 0;
  float lastFill = -1.0f;
  while (Scene() == kStartScene && frames < 100) {
    float before = load->progress;             // what the screen's update sees this frame
    EXPECT_FALSE(load->allowSceneActivation);  // held until the frame that sees 0.9
    engine->Step();
    ++frames;
    if (Scene() != kStartScene) {
      EXPECT_EQ(before, 0.9f);
      break;
    }
    auto* fill = Find("SplashCanvas/LoadingScreen/LoadingBar/LoadingFiller")->GetComponent<cs::Image>();
    EXPECT_EQ(fill->fillAmount(), before);
    EXPECT_GE(fill->fillAmount(), lastFill);
    lastFill = fill->fillAmount();
    EXPECT_EQ(TextOf("SplashCanvas/LoadingScreen/LoadingPercentage"), Loading::FormatPercent(before));
  }
  EXPECT_EQ(Scene(), kMainMenuScene);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(frames, 1);  // the menu waits for no sound: its loops are made apart from the load
  EXPECT_EQ(cs::Application::sleepTimeout(), cs::Application::kNeverSleep);
}

TEST_F(StartSceneTest, ATapGoesStraightToTheMenuWithItsMusic) {
  StartGame(*engine);
  engine->Step();
  Click("SplashCanvas/LoadingScreen");
  EXPECT_EQ(Scene(), kMainMenuScene);
  // A run that replays alike has the menu make the sounds it has not got yet.
  ASSERT_NE(SoundController::instance, nullptr);
  engine->Step();
  EXPECT_EQ(Plays("menu_music_clip"), 1);
}

TEST_F(StartSceneTest, ASecondTapIsIgnoredAndTheLabelSaysLoading) {
  StartGame(*engine);
  engine->Step();
  auto* splash = Find("SplashCanvas")->GetComponent<SplashUI>();
  splash->SceneChange();
  splash->SceneChange();
  EXPECT_TRUE(splash->isSceneClicked);
  EXPECT_EQ(TextOf("SplashCanvas/LoadingScreen/Loading_txt"), "Loading...");
  engine->Step();
  EXPECT_EQ(Scene(), kMainMenuScene);
}

TEST(ScreenFader, FadeInAtThirtyFramesASecondTakesAboutTwentyFourFrames) {
  cs::Engine engine;
  auto* o = cs::GameObject::Create("Fader");
  auto* image = o->AddComponent<cs::Image>();
  image->color.a = 0.0f;
  auto* fader = o->AddComponent<ScreenFaderSB>();
  fader->FaderImage = image;
  engine.Step(1.0 / 30.0);
  ASSERT_EQ(ScreenFaderSB::SF_Instance, fader);
  fader->FadeIn();
  int frames = 1;
  while (fader->IsFadeIn && frames < 100) {
    engine.Step(1.0 / 30.0);
    ++frames;
  }
  EXPECT_NEAR(frames, 24, 1);
  EXPECT_GE(image->color.a, 1.0f);
  // Frozen, a fade still moves by its fixed part.
  cs::Time::SetTimeScale(0.0f);
  engine.Step(1.0 / 30.0);
  float before = image->color.a;
  fader->FadeOut();
  EXPECT_FLOAT_EQ(image->color.a, before - 0.01f);
  cs::Time::SetTimeScale(1.0f);
}

// Two fades that overlap leave the later one's end value, at any frame length, a stall included.
TEST(ScreenFader, EveryFadeEndsOnItsEndValueAndTheLaterOfTwoWins) {
  struct Case {
    const char* name;
    double frame;
    bool stall;  // one frame of 250 ms in the middle of the first fade
  } cases[] = {{"30 fps", 1.0 / 30.0, false},
               {"60 fps", 1.0 / 60.0, false},
               {"144 fps", 1.0 / 144.0, false},
               {"60 fps and a stall", 1.0 / 60.0, true}};
  for (const Case& c : cases) {
    for (bool inFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inFirst ? ", in then out" : ", out then in"));
      cs::Engine engine;
      auto* o = cs::GameObject::Create("Fader");
      auto* image = o->AddComponent<cs::Image>();
      image->color.a = inFirst ? 0.0f : 1.0f;
      auto* fader = o->AddComponent<ScreenFaderSB>();
      fader->FaderImage = image;
      engine.Step(c.frame);
      inFirst ? fader->FadeIn() : fader->FadeOut();
      for (int i = 0; i < 6; ++i) engine.Step(c.stall && i == 3 ? 0.25 : c.frame);
      float midway = image->color.a;
      EXPECT_GT(midway, 0.0f);
      EXPECT_LT(midway, 1.0f);
      inFirst ? fader->FadeOut() : fader->FadeIn();
      for (int i = 0; i < 400; ++i) engine.Step(c.frame);
      EXPECT_FALSE(fader->IsFadeIn);
      EXPECT_FALSE(fader->IsFadeOut);
      EXPECT_EQ(image->color.a, inFirst ? 0.0f : 1.0f);
      // Run alone to its end, a fade lands on the value too, not past it.
      inFirst ? fader->FadeIn() : fader->FadeOut();
      for (int i = 0; i < 400; ++i) engine.Step(c.frame);
      EXPECT_EQ(image->color.a, inFirst ? 1.0f : 0.0f);
    }
  }
}

}  // namespace game::test
