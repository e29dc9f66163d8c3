/*
 * Checks the panels that close a race: stars, bonus lines, next level, rewarded videos, failure
 * reason and completion ad. Some tests fill in the session's results and open the clear panel by
 * hand, while others start the session's LevelComplete or LevelFail routine and wait for what it
 * brings up. Game time drives the panel's own animation, so RunGame and GameTimeWhen measure it,
 * while ad overlays and the loading panel are waited for with RunReal. Results are read back from
 * labels, PlayerPrefs, the global audio volume and the recorded ad network and analytics calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "game/settings/Constants.h"
#include "tests/game/gameplay_ui/GameplayUiFixture.h"

namespace game::test {
namespace {
using cs::PlayerPrefs;
using cs::Time;

class ResultPanelsTest : public GameplayUiFixture {
 protected:
  // What the session's completion shows: the coins paid, then the panel, which starts the stars.
  void Complete(int coins, int stars) {
    // Coins and stars have to be in place before the panel is activated, because activation starts
    // the star sequence. The LevelComplete routine is not run here, so no coins reach the total.
    gm().coinsToReward = coins;
    gm().starCount = stars;
    ui().RewardUserOnLevelComplete(gm().coinsToReward);
    Object("levelClearPanel")->SetActive(true);
  }
  // Star(2) gives "levelClearPanel/Card/Stars/StarHolder2/Star2": the star itself, not the holder
  // it sits in.
  static std::string Star(int n) {
    return "levelClearPanel/Card/Stars/StarHolder" + std::to_string(n) + "/Star" + std::to_string(n);
  }
};

TEST_F(ResultPanelsTest, CompletionShowsTheRewardAndTheBonusLines) {
  StartRace();
  Complete(120, 2);
  EXPECT_EQ(Constants::GetTotalCash(), 0) << "the session pays, not the panel";
  EXPECT_EQ(Label("levelClearPanel/Card/coinsEarnedRow/coinsEarned"), "120");
  engine.Step(kStep);

  // The drift bonus varies from run to run, so it is read back from its label and the sums are
  // built on it. A drift of 180 gives a total of 100 + 50 + 180 = 330.
  int drift = std::stoi(Label("levelClearPanel/Card/Drift_labelRow/Drift_label"));
  EXPECT_GE(drift, 100);
  EXPECT_LE(drift, 299);
  EXPECT_EQ(Label("levelClearPanel/Card/levelBonus_lblRow/levelBonus_lbl"), "100");
  EXPECT_EQ(Label("levelClearPanel/Card/starCollectBonus_lblRow/starCollectBonus_lbl"), "50");
  EXPECT_EQ(Label("levelClearPanel/Card/totalBonus_lblRow/totalBonus_lbl"), std::to_string(150 + drift));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalScore"), 150 + drift);

  // The bonus is paid once per panel, not per showing.
  Object("levelClearPanel")->SetActive(false);
  Object("levelClearPanel")->SetActive(true);
  engine.Step(kStep);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalScore"), 150 + drift);
}

TEST_F(ResultPanelsTest, StarsAppearOneByOneShrinkingThenTheSceneFallsSilent) {
  StartRace();
  // Taken before the panel opens, so the stars are due 0.35, 0.70 and 1.05 s after it; the 0.02 s
  // tolerance allows for the step length.
  double opened = engine.clock().time;
  Complete(100, 3);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    double at = GameTimeWhen([&] { return Shown(Star(n)); });
    EXPECT_NEAR(at - opened, 0.35 * n, 0.02);
    EXPECT_FLOAT_EQ(Object(Star(n))->transform().localScale.x, 1.5f);
    // The volume must hold at 1 through the first two stars and drop to 0 in the step that shows
    // the third, the last one earned.
    EXPECT_EQ(cs::AudioListener::volume(), n < 3 ? 1.0f : 0.0f);
  }
  // Gives the third star time to shrink from 1.5 to 1, which also covers the two that started
  // earlier.
  RunGame(0.55);
  for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(Object(Star(n))->transform().localScale.x, 1.0f) << n;
  RunGame(2.0);
  // With three stars earned, the last two must still be hidden well after the sequence has ended.
  for (int n = 4; n <= 5; ++n) EXPECT_FALSE(Shown(Star(n))) << n;
}

TEST_F(ResultPanelsTest, NextLevelFollowsTheOpenLevelsBehindTheLoadingPanel) {
  // current and selected are the stored levels before NEXT is pressed; selectedAfter and scene are
  // what the press must lead to. The first two rows move the selection on by one and stay in the
  // race scene, the last two keep it and go to the menu.
  struct Case {
    const char* name;
    int current, selected;
    int selectedAfter;
    const char* scene;
  };
  const Case cases[] = {
      {"replaying level 3 with level 4 open", 4, 3, 4, kGamePlayScene},
      {"first completion of level 3", 4, 4, 5, kGamePlayScene},
      {"level 9 opened level 10: back to the menu", 10, 9, 9, kMainMenuScene},
      {"after level 10", 11, 10, 10, kMainMenuScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("CurrentLevel", c.current);
    PlayerPrefs::SetInt("SelectedLevel", c.selected);
    StartRace();
    Complete(50, 1);
    // Lets the single star appear, so that NEXT is pressed on a settled panel.
    RunGame(1.0);
    ASSERT_TRUE(Click("levelClearPanel/Card/NextButton"));
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_FALSE(Click("levelClearPanel/Card/NextButton")) << "the loading panel takes every press";
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), c.selectedAfter);
    EXPECT_EQ(cs::AudioListener::volume(), 1.0f);
    // The loading panel holds for about two and a half seconds of real time: still up at 2.4 s,
    // and the target scene is active by 2.55 s.
    RunReal(2.4);
    EXPECT_EQ(engine.ActiveScene().name(), kGamePlayScene);
    EXPECT_TRUE(Shown("loadingPanel"));
    RunReal(0.15);
    EXPECT_EQ(engine.ActiveScene().name(), c.scene);
  }
}

TEST_F(ResultPanelsTest, DoubleRewardVideoPaysOnceMore) {
  AdsManager* ads = StartAds();
  StartRace();
  gm().coinsToReward = 120;
  // Unlike Complete, the session's routine pays the 120 coins itself, so the video has a first
  // payment to double.
  gm().StartRoutine(gm().LevelComplete());
  Object("levelClearPanel")->SetActive(true);
  ASSERT_TRUE(ads->HasRewardedVideo());
  // A video closed early pays nothing; pressing again must not register a second payout.
  ASSERT_TRUE(Click("levelClearPanel/Card/doubleRewardBtn"));
  network.Close();
  ads->LoadRewardedVideo();
  // Fills the new request so a second video is ready. Had the closed one left its payout
  // registered, finishing this one would pay twice and end at 360 instead of 240.
  network.FillPending("all");
  ASSERT_TRUE(Click("levelClearPanel/Card/doubleRewardBtn"));
  ASSERT_TRUE(network.FinishRewardedVideo());
  EXPECT_EQ(Constants::GetTotalCash(), 240);
  EXPECT_EQ(Label("levelClearPanel/Card/coinsEarnedRow/coinsEarned"), "240");
  EXPECT_FALSE(Interactable("levelClearPanel/Card/doubleRewardBtn"));
}

TEST_F(ResultPanelsTest, SkipLevelVideoOpensTheNextLevelAtOnce) {
  AdsManager* ads = StartAds();
  PlayerPrefs::SetInt("CurrentLevel", 2);
  PlayerPrefs::SetInt("SelectedLevel", 2);
  StartRace();
  // A reference that turns false once the manager is destroyed. The scene has the same name before
  // and after the skip, so this is what proves that it was loaded afresh.
  cs::Ref<GameManager> session(&gm());
  ASSERT_TRUE(Click("BtnsPanel/PauseButton"));
  RunReal(3.1);  // the pause interstitial follows its waiting overlay; the player closes it
  ASSERT_EQ(network.ShownName(), "onPauseInterstitial");
  ASSERT_TRUE(network.Close());
  RunReal(0.6);  // and its overlay goes
  ASSERT_TRUE(ads->HasRewardedVideo());
  std::string error;
  ASSERT_TRUE(cs::EventSystem::Click(Object("pausePanel/Card/pauseWatchVideoBtn"), &error)) << error;
  ASSERT_TRUE(network.FinishRewardedVideo());
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 3);
  // The video was started from the pause panel, so normal speed has to be back before the next
  // level runs.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  engine.Step(kStep);
  EXPECT_FALSE(session);
  EXPECT_EQ(engine.ActiveScene().name(), kGamePlayScene);
}

// The failure panel says what ended the run, in one line under its title (the endless run's
// panel is checked on a real run, in the endless tests).
TEST_F(ResultPanelsTest, FailurePanelSaysWhatEndedTheRun) {
  struct Case {
    FailReason reason;
    const char* why;
  } cases[] = {{FailReason::HurdleHit, "YOU HIT AN OBSTACLE"},
               {FailReason::TimeOut, "TIME'S UP  00:00"},
               {FailReason::OutOfFuel, "OUT OF FUEL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The time scale is global and outlives a case; RunGame below counts on game time moving at
    // normal speed.
    Time::SetTimeScale(1.0f);
    StartRace();
    gm().StartRoutine(gm().LevelFail(c.reason));
    RunGame(2.6);
    ASSERT_TRUE(Shown("gameOverPanel"));
    EXPECT_EQ(Label("gameOverPanel/Card/failReasonText"), c.why);
    EXPECT_EQ(Label("gameOverPanel/Card/Title"), "LEVEL FAILED");
    EXPECT_FALSE(Shown("gameOverPanel/Card/runScoreText"));
    EXPECT_FALSE(Shown("gameOverPanel/Card/finalHighScoreText"));
    EXPECT_TRUE(Shown("gameOverPanel/Card/levelOverWatchVideoBtn"));
  }
}

// The completion ad's overlay goes up 1 s after completion, just before "level_completed_N"; the
// panel opens under it at 3 s with its stars; once the ad is closed the panel's buttons answer.
TEST_F(ResultPanelsTest, TheCompletionAdComesOneSecondAfterCompletionAndThePanelAnswersOnceItCloses) {
  StartAds();
  StartRace();
  // The level number ends up in the event name that is looked for below, "level_completed_4".
  gm().levelNo = 4;
  gm().currentTime = 80.0f;  // five stars
  double done = engine.clock().time;
  gm().StartRoutine(gm().LevelComplete());
  auto overlay = [&] { return Object("AdLoader") != nullptr; };
  // Requires exactly one such event, so logging it twice fails as well.
  auto logged = [&] {
    return std::count(analytics.calls.begin(), analytics.calls.end(), "event level_completed_4") == 1;
  };
  // Stops at whichever comes first. Waiting for the overlay alone would not notice an event logged
  // some steps too early.
  double up = GameTimeWhen([&] { return overlay() || logged(); });
  EXPECT_NEAR(up - done, 1.0, 0.02);
  EXPECT_TRUE(overlay());
  EXPECT_TRUE(logged()) << "the event follows the placement in the same step";
  double opened = GameTimeWhen([&] { return Shown("levelClearPanel"); });
  EXPECT_NEAR(opened - done, 3.0, 0.02);
  EXPECT_FALSE(Shown("BtnsPanel"));
  EXPECT_NEAR(GameTimeWhen([&] { return Shown(Star(1)); }) - opened, 0.35, 0.02);
  // The ad itself comes 3 s of real time after its overlay.
  EXPECT_EQ(network.ShownName(), "none");
  // The ad is due 1 + 3 = 4 s after completion. If the first star came at 3.35 s, this runs the
  // remaining 0.65 s plus a small margin.
  RunReal(4.0 - (engine.clock().time - done) + 0.01);
  EXPECT_EQ(network.ShownName(), "onGameCompleteInterstitial");
  ASSERT_TRUE(network.Close());
  engine.Step(kStep);
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(Click("levelClearPanel/Card/MenuButton"));
}

}  // namespace
}  // namespace game::test
