#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPrefabs.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/replay/LevelShow.h"
#include "game/replay/RunRecorder.h"
#include "game/session/Level.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// A level session with the ad manager up, so analytics events are written as in the game.
class WatchHow : public SessionFixture {
 protected:
  WatchHow() : SessionFixture(AdBackEnd::Scripted) {
    BuildAdsManager(TestSettings());
    engine.Step();
  }
  ~WatchHow() override { AdsManager::Instance = nullptr; }

  std::string File(const char* name) {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  cs::GameObject* Path(const std::string& path) { return engine.FindPath("GameplayCanvas/" + path); }
  bool Shown(const std::string& path) {
    cs::GameObject* o = Path(path);
    return o && o->activeInHierarchy();
  }
  // Fails the running level as a hurdle would and runs until the failure panel is up.
  void FailRun() {
    gm().StartRoutine(gm().LevelFail());
    ASSERT_TRUE(engine.RunUntil([&] { return Shown("gameOverPanel"); }, 5.0));
  }
  void Restart() {
    engine.LoadScene(kGamePlayScene);
    engine.Step();
    engine.Step();
  }
  UIManager& ui() { return *engine.FindObjectOfType<UIManager>(); }
  LevelShow* show() { return engine.FindObjectOfType<LevelShow>(); }
  void PressBack() {
    auto& input = *engine.GetSystem<cs::InputSystem>();
    input.SetKey(cs::Key::Escape, true);
    engine.Step();
    input.SetKey(cs::Key::Escape, false);
  }
};

TEST_F(WatchHow, OfferedAfterTwoFailuresInARowOnTheLevel) {
  Open(3);
  RunToStart();
  FailRun();
  EXPECT_FALSE(Shown("gameOverPanel/Card/WatchHowButton"));
  Restart();
  RunToStart();
  FailRun();
  EXPECT_TRUE(Shown("gameOverPanel/Card/WatchHowButton"));
  // Another level starts its own count; a park ends the streak.
  Open(4);
  RunToStart();
  FailRun();
  EXPECT_FALSE(Shown("gameOverPanel/Card/WatchHowButton"));
  Open(4);
  SetAutoplay(true);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  SetAutoplay(false);
  Open(4);
  RunToStart();
  FailRun();
  EXPECT_FALSE(Shown("gameOverPanel/Card/WatchHowButton"));
}

// The bot parks the level in a ghost car under a DEMO banner, with no clock, no pay, no unlock, no
// completion event and not one preference changed; then the level starts again with the countdown.
TEST_F(WatchHow, TheBotParksTheLevelAndNothingIsPaidOrSaved) {
  Open(2);
  RunToStart();
  FailRun();
  Restart();
  RunToStart();
  FailRun();
  engine.Step();
  const std::string prefsBefore = File("prefs.json");
  ASSERT_FALSE(prefsBefore.empty());
  ASSERT_TRUE(cs::EventSystem::Click(Path("gameOverPanel/Card/WatchHowButton")));
  engine.Step();
  engine.Step();
  ASSERT_TRUE(show());
  EXPECT_TRUE(Shown("ShowBanner"));
  EXPECT_EQ(Path("ShowBanner/Card/Title")->GetComponent<cs::Text>()->text, "DEMO");
  EXPECT_FALSE(engine.FindObjectOfType<RunRecorder>());
  std::vector<cs::MeshRenderer*> parts;
  car().GetComponentsInChildren(parts);
  ASSERT_FALSE(parts.empty());
  for (auto* part : parts) EXPECT_LT(part->material.color.a, 1.0f) << part->gameObject().name();

  std::string clockAtStart = ui().raceTimerText->text;
  ASSERT_TRUE(engine.RunUntil([&] { return show()->outcome().has_value(); }, gm().currlevel->time + 20.0));
  EXPECT_TRUE(show()->outcome()->parked);
  EXPECT_TRUE(gm().isGameComplete);
  EXPECT_EQ(ui().raceTimerText->text, clockAtStart);
  EXPECT_FALSE(Shown("BtnsPanel"));
  engine.RunFor(1.9);
  EXPECT_FALSE(Shown("levelClearPanel"));
  EXPECT_TRUE(show());

  // Back on the level's start, with the countdown, as the player.
  ASSERT_TRUE(engine.RunUntil([&] { return !show(); }, 5.0));
  engine.RunFor(1.05);
  EXPECT_EQ(ui().StartTimer->text, "3");
  EXPECT_FALSE(Shown("ShowBanner"));
  EXPECT_TRUE(engine.FindObjectOfType<RunRecorder>());
  EXPECT_EQ(File("prefs.json"), prefsBefore);
  EXPECT_EQ(File("analytics.jsonl").find("level_completed_"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "replay-2.bin"));

  // The player's own park pays and logs as ever.
  SetAutoplay(true);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete; }, 120.0));
  engine.RunFor(1.5);
  EXPECT_NE(File("analytics.jsonl").find("level_completed_2"), std::string::npos);
  EXPECT_NE(File("prefs.json"), prefsBefore);
}

TEST_F(WatchHow, ABotThatFailsSaysDemoNotAvailableAndChangesNothing) {
  Open(2);
  engine.Step();
  const std::string prefsBefore = File("prefs.json");
  LevelShow::Play(LevelShow::Kind::Demo);
  engine.Step();
  engine.Step();
  RunToStart();
  engine.RunFor(1.0);
  gm().StartRoutine(gm().LevelFail());  // what a bot that meets a hurdle gets
  engine.Step();
  EXPECT_TRUE(Shown("ShowBanner/Notice"));
  EXPECT_EQ(Path("ShowBanner/Notice/Text")->GetComponent<cs::Text>()->text, "Demo not available");
  engine.RunFor(4.0);
  EXPECT_FALSE(Shown("gameOverPanel"));
  ASSERT_TRUE(engine.RunUntil([&] { return !show(); }, 5.0));
  EXPECT_EQ(File("prefs.json"), prefsBefore);
  EXPECT_EQ(File("analytics.jsonl").find("level_failed_"), std::string::npos);
}

TEST_F(WatchHow, EscapeOrSkipEndsItAtOnce) {
  Open(5);
  for (bool key : {true, false}) {
    LevelShow::Play(LevelShow::Kind::Demo);
    engine.Step();
    engine.Step();
    ASSERT_TRUE(show());
    engine.RunFor(6.0);
    if (key) {
      PressBack();  // the key is read in the frame, and the scene changes at its end
    } else {
      ASSERT_TRUE(cs::EventSystem::Click(Path("ShowBanner/SkipButton")));
      engine.Step();  // a click between frames: the scene changes at the end of the next one
    }
    engine.Step();
    EXPECT_FALSE(show());
    EXPECT_EQ(ui().StartTimer->text, "");
    engine.RunFor(1.05);
    EXPECT_EQ(ui().StartTimer->text, "3");
  }
}

}  // namespace
}  // namespace game::test
