#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/bot/AutoPilot.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/BossModeProperties.h"
#include "game/session/GameManager.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

using cs::PlayerPrefs;

class EndlessFromMenu : public GameFixture {
 protected:
  // Runs even when an ASSERT has left the test body early, so autoplay is switched off on that
  // path too.
  void TearDown() override {
    SetAutoplay(false);
    GameFixture::TearDown();
  }
};

// The F1 mode of the menu starts an endless run with car 0; the bot drives on through ordinary
// pieces and boss sections; the failure shows the best score and adds the run's to the total.
TEST_F(EndlessFromMenu, TheBotDrivesOnUntilTheRunFailsAndTheScoreIsKept) {
  cs::Random::Seed(4);
  PlayerPrefs::SetString("F1Bought", "true");
  // A saved car other than 0 gives the CarIndex check below its meaning: the endless run has to
  // pass over this choice.
  PlayerPrefs::SetInt("SelectedVehicle_", 3);
  PlayerPrefs::SetInt("HighScore", 120);
  StartToMenu();
  Click("MainMenuCanvas/F1ModeButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
  SetAutoplay(true);
  ASSERT_TRUE(
      engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 45.0));
  GameManager& gm = *GameManager::instance;
  EXPECT_EQ(gm.ModeName, GameMode::Endless);
  EXPECT_EQ(gm.setup.CarIndex, 0);
  EXPECT_EQ(gm.playerController->gameObject().name(), "F1");

  int placed = 0, bosses = 0;
  cs::GameObject* newest = gm.endless.newTrack.get();
  bool driven = engine->RunUntil(
      [&] {
        // A piece counts only when newTrack differs from the one last seen, so the piece already
        // lying at the start is left out.
        if (gm.endless.newTrack.get() != newest) {
          newest = gm.endless.newTrack.get();
          ++placed;
          bosses += newest->GetComponent<BossModeProperties>() != nullptr;
        }
        // A failure also ends the wait, so driven is false only when the 600 s run out. The
        // separate isGameOver check tells a crash from success.
        return gm.isGameOver || (placed >= 20 && bosses >= 2);
      },
      600.0);
  glm::vec3 at = gm.playerController->transform().position();
  ASSERT_TRUE(driven);
  ASSERT_FALSE(gm.isGameOver) << "failed after " << placed << " pieces, " << bosses << " boss sections, at "
                              << at.x << "," << at.y << "," << at.z;
  EXPECT_GT(gm.temp, 0);

  int score = gm.temp, total = Constants::GetTotalScore();
  gm.currentTime = 0.05f;
  engine->RunFor(3.0);
  ASSERT_TRUE(gm.isGameOver);
  EXPECT_TRUE(Active("GameplayCanvas/gameOverPanel"));
  // The saved best was 120, so a run scoring 90 would leave 120 and one scoring 300 would raise it
  // to 300.
  int best = std::max(120, score);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), best);
  EXPECT_EQ(TextOf("GameplayCanvas/gameOverPanel/Card/finalHighScoreText"),
            "High Score : " + std::to_string(best));
  EXPECT_EQ(Constants::GetTotalScore(), total + score);
  // The panel is a run's: why it ended, this run's score beside the best, no skip-level button.
  const std::string card = "GameplayCanvas/gameOverPanel/Card/";
  EXPECT_EQ(TextOf(card + "Title"), "RUN OVER");
  EXPECT_EQ(TextOf(card + "failReasonText"), "TIME'S UP  00:00");
  EXPECT_EQ(TextOf(card + "runScoreText"), "Score : " + std::to_string(score));
  EXPECT_FALSE(Active(card + "levelOverWatchVideoBtn"));
  std::printf("endless: %d pieces, %d boss sections, score %d\n", placed, bosses, score);
}

// Endless shows what belongs to it: no taxi fare cut-scene before the run, and a progress bar
// that heads for each checkpoint in turn rather than lying empty after the first.
TEST_F(EndlessFromMenu, NoFareIntroAndTheBarFillsTowardsEveryCheckpoint) {
  cs::Random::Seed(4);
  PlayerPrefs::SetString("F1Bought", "true");
  StartToMenu();
  Click("MainMenuCanvas/F1ModeButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
  SetAutoplay(true);
  ASSERT_TRUE(
      engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 6.0))
      << "the run waited for a cut-scene";
  EXPECT_EQ(Find("Intro"), nullptr);
  EXPECT_EQ(TextOf("GameplayCanvas/HUD/ProgressBar/Caption"), "TO CHECKPOINT");

  GameManager& gm = *GameManager::instance;
  cs::Image* bar = Find("GameplayCanvas/HUD/ProgressBar/Track/barFillImage")->GetComponent<cs::Image>();
  cs::GameObject* passed = nullptr;
  int checkpoints = 0;
  float fullest = 0.0f;  // the most the bar showed since the last checkpoint
  ASSERT_TRUE(engine->RunUntil(
      [&] {
        if (gm.prevCheckPoint.get() != passed) {
          if (passed) EXPECT_GT(fullest, 0.3f) << "the bar before checkpoint " << checkpoints + 1;
          passed = gm.prevCheckPoint.get();
          ++checkpoints;
          fullest = 0.0f;
        }
        fullest = std::max(fullest, bar->fillAmount());
        return checkpoints >= 4 || gm.isGameOver;
      },
      240.0));
  EXPECT_FALSE(gm.isGameOver);
}

}  // namespace
}  // namespace game::test
