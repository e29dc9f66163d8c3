#include <gtest/gtest.h>

#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BackEnds.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "game/Game.h"
#include "game/bot/AutoPilot.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kMenu = "MainMenuCanvas/";
const std::string kUi = "GameplayCanvas/";
const std::string kClear = kUi + "levelClearPanel/Card/";
const std::string kFail = kUi + "gameOverPanel/Card/";
const std::string kOfferTimer = kFail + "watchVideoBtn/TimerBadge/watchVideoTimer";
const std::string kClock = kUi + "HUD/RaceClock/raceTimerText";

// The real game on the scripted ad network, played through the automation commands a tester
// types; the engine stays at hand to wait for moments and to read what no command prints (the
// flows that need neither are scripts in tests/scripts).
class AdFlowsTest : public GameFixture {
 protected:
  void SetUp() override {
    ads = AdBackEnd::Scripted;
    GameFixture::SetUp();
  }
  void TearDown() override {
    SetAutoplay(false);
    GameFixture::TearDown();
  }

  // Runs a script and returns what it printed; failing commands print "error: ..." lines there.
  std::string Run(const std::string& script) {
    std::ostringstream out;
    cs::ScriptRunner runner(*engine, out);
    cs::AddEngineCommands(runner);
    AddGameCommands(runner);
    AddBackEndCommands(*engine, runner);
    std::istringstream in(script);
    runner.Run(in);
    return out.str();
  }

  // From a fresh start to the first frame of racing on `level`, through the menu's buttons, with
  // only the rewarded video loaded: no interstitial comes between the steps.
  void PlayLevel(int level) {
    cs::PlayerPrefs::SetInt("CurrentLevel", level);
    StartToMenu();
    ASSERT_EQ(Run("wait 2.5\nad fill rewardBasedVideo\n"), "");
    ASSERT_EQ(Run("click " + kMenu + "MainMenuPanel/PlayButton\n" + "click " + kMenu +
                  "LevelSelection/Level" + std::to_string(level) + "/Face\n" + "click " + kMenu +
                  "LevelSelection/NextButton\n" + "click " + kMenu + "CarSelection/PlayButton\n"),
              "");
    ReachRacing();
  }

  // Past the start countdown of a freshly loaded gameplay scene, and past the intro of the first
  // level after the menu.
  void ReachRacing(bool intro = true) {
    if (intro) {
      ASSERT_TRUE(engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 10.0));
      ASSERT_EQ(Run("click IntroCanvas/Animation_Panel/SkipBtn\n"), "");
    }
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
  }

  // Closes the full-screen ad a placement put up, as a player would.
  void CloseInterstitial() {
    if (Run("get ad shown\n") != "none\n") ASSERT_EQ(Run("ad close\n"), "");
  }

  // Lets the race clock run out and waits for the failure panel.
  void FailByTimeOut() {
    ASSERT_TRUE(engine->RunUntil([this] { return Active(kUi + "gameOverPanel"); }, 200.0));
    engine->Step();
  }

  GameManager& Session() { return *GameManager::instance; }
  glm::vec3 CarPosition() { return Session().playerController->gameObject().transform().position(); }
  glm::vec3 StartPosition() { return Session().currlevel->vehiclePos->transform().position(); }
};

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(AdFlowsTest, ContinueVideoAddsThirtySecondsPutsTheCarBackAndShortensTheNextOffer) {
  PlayLevel(2);
  ASSERT_EQ(Run("hold accelerate 3\n"), "");
  FailByTimeOut();
  glm::vec3 failedAt = CarPosition();
  ASSERT_GT(HorizontalDistance(failedAt, StartPosition()), 5.0f) << "the car should have left the start";
  EXPECT_EQ(Run("get text " + kOfferTimer + "\nget interactable " + kFail + "homeBtn\nget timescale\n"),
            "15.0\nfalse\n0\n");

  // A video closed early pays nothing; a later watched one continues once, not once per press.
  std::string watch = "click " + kFail + "watchVideoBtn\n";
  EXPECT_EQ(
      Run(watch + "ad close\n" + watch + "ad fill rewardBasedVideo\n" + watch + "get ad shown\nad reward\n"),
      "rewardBasedVideo\n");
  engine->Step();
  EXPECT_EQ(Run("get active " + kUi + "gameOverPanel\nget active " + kUi +
                "BtnsPanel\nget timescale\nget text " + kClock + "\n"),
            "false\ntrue\n1\n00 : 30\n");
  EXPECT_LT(HorizontalDistance(CarPosition(), StartPosition()), 1.0f);
  EXPECT_FALSE(Session().isGameOver);

  FailByTimeOut();
  EXPECT_EQ(Run("get text " + kOfferTimer + "\nwait 4.5\nget interactable " + kFail + "homeBtn\nwait 0.6\n" +
                "get interactable " + kFail + "homeBtn\nget interactable " + kFail +
                "replayBtn\nget active " + kFail + "watchVideoBtn\n"),
            "5.0\nfalse\ntrue\ntrue\nfalse\n");
}

TEST_F(AdFlowsTest, ContinueVideoClosedEarlyLeavesThePanelUsable) {
  PlayLevel(2);
  FailByTimeOut();
  EXPECT_EQ(
      Run("wait 3\nclick " + kFail + "watchVideoBtn\nwait 20\nget text " + kOfferTimer + "\nad close\n"),
      "12.0\n");

  // The offer counts on from where the video stopped it, then frees the buttons.
  EXPECT_EQ(Run("wait 1\nget text " + kOfferTimer + "\nget interactable " + kFail + "replayBtn\nwait 11.1\n" +
                "get interactable " + kFail + "replayBtn\nget interactable " + kFail +
                "homeBtn\nget active " + kUi + "gameOverPanel\nget text " + kClock + "\n"),
            "11.0\nfalse\ntrue\ntrue\ntrue\n00:00\n");
  EXPECT_TRUE(Session().isGameOver);
  EXPECT_EQ(Run("click " + kFail + "replayBtn\nwait 3\nget scene\n"), "GamePlay\n");
  ReachRacing(false);
  EXPECT_FALSE(Active(kUi + "gameOverPanel"));
}

TEST_F(AdFlowsTest, SkipLevelVideoOnLevelTwoReloadsTheSceneOnLevelThree) {
  cs::PlayerPrefs::SetInt("SelectedLevel", 2);
  PlayLevel(2);
  EXPECT_EQ(Run("click " + kUi + "BtnsPanel/PauseButton\nclick " + kUi +
                "pausePanel/Card/pauseWatchVideoBtn\nget ad shown\nad reward\nframes 2\n" +
                "get pref CurrentLevel\nget pref SelectedLevel\nget scene\nget timescale\n"),
            "rewardBasedVideo\nCurrentLevel=3\nSelectedLevel=3\nGamePlay\n1\n");
  // At once: no loading panel, a new session on the next level, counting down to its start.
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->levelNo, 3);
  EXPECT_FALSE(GameManager::instance->isGameStarted);
  EXPECT_FALSE(Active(kUi + "pausePanel"));
  EXPECT_FALSE(Active(kUi + "loadingPanel"));
}

// Every placement on the way is loaded, so each delayed one shows its overlay and then its ad,
// which the player closes.
TEST_F(AdFlowsTest, AnalyticsLogOfAPlaySessionListsItsEventsInOrder) {
  cs::PlayerPrefs::SetInt("CurrentLevel", 2);
  StartToMenu();
  ASSERT_EQ(Run("wait 2.5\nad fill all\n"), "");
  EXPECT_EQ(Run("click " + kMenu + "MainMenuPanel/SettingsButton\nget active " + kMenu +
                "AdLoader\nwait 3.1\nget ad shown\nad close\nwait 0.5\nget exists " + kMenu +
                "AdLoader\nclick " + kMenu + "SettingsPanel/Card/BackButton\nad fill all\n"),
            "true\nonSettingsInterstitial\nfalse\n");
  EXPECT_EQ(Run("click " + kMenu + "MainMenuPanel/PlayButton\nclick " + kMenu +
                "LevelSelection/Level2/Face\nclick " + kMenu + "LevelSelection/NextButton\nclick " + kMenu +
                "CarSelection/PlayButton\nget ad shown\n"),
            "onLoadingInterstitial\n");
  CloseInterstitial();
  ReachRacing();

  // Game time stands on the pause panel; the ad comes on real time.
  EXPECT_EQ(
      Run("ad fill all\nclick " + kUi + "BtnsPanel/PauseButton\nget active " + kUi +
          "AdLoader\nwait 2.9\nget ad shown\nwait 0.2\nget ad shown\nget timescale\nad close\nwait 0.5\n" +
          "get exists " + kUi + "AdLoader\nclick " + kUi + "pausePanel/Card/ResumeButton\n"),
      "true\nnone\nonPauseInterstitial\n0\nfalse\n");
  ASSERT_EQ(Run("ad fill all\nautoplay on\n"), "");
  ASSERT_TRUE(engine->RunUntil([this] { return Active(kUi + "levelClearPanel"); }, 120.0));
  ASSERT_TRUE(
      engine->RunUntil([this] { return Run("get ad shown\n") == "onGameCompleteInterstitial\n"; }, 7.0));
  CloseInterstitial();
  // The waiting overlay covers the panel until half a second after the ad came up, then is gone.
  ASSERT_EQ(Run("wait 0.5\nget exists " + kUi + "AdLoader\n"), "false\n");
  ASSERT_EQ(Run("autoplay off\nclick " + kClear + "NextButton\nget ad shown\n"), "onNextInterstitial\n");
  CloseInterstitial();
  ASSERT_TRUE(
      engine->RunUntil([] { return GameManager::instance && GameManager::instance->levelNo == 3; }, 5.0));
  ReachRacing(false);
  FailByTimeOut();

  std::ifstream log(data.path() / "analytics.jsonl");
  std::vector<std::string> names;
  std::set<std::string> sessions;
  for (std::string line; std::getline(log, line);) {
    auto event = nlohmann::json::parse(line);
    // Nothing about the player: when, which run, what.
    std::set<std::string> keys;
    for (auto& [key, value] : event.items()) keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"name", "session", "time"})) << line;
    names.push_back(event["name"]);
    sessions.insert(event["session"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"login", "Main_Menu", "game_settings", "game_loading",
                                             "level_loading_2", "level_paused_at_level_2",
                                             "level_completed_2", "level_loading_3", "level_failed_3"}));
  EXPECT_EQ(sessions.size(), 1u);
}

}  // namespace
}  // namespace game::test
