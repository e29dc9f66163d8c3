#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/aids/ParkingAids.h"
#include "game/bot/AutoPilot.h"
#include "game/common/Grade.h"
#include "game/content/GameContent.h"
#include "game/session/GameManager.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
using cs::PlayerPrefs;

namespace {
const std::string kMenu = "MainMenuCanvas/";
const std::string kScreen = kMenu + "MissionMode/MissionModePanel/";
}  // namespace

class MissionModeTest : public GameFixture {
 protected:
  void Open() {
    StartToMenu();
    Click(kMenu + "MainMenuPanel/MissionModeButton");
  }
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    std::ifstream log(data.path() / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }
  static float LevelTime(int level) { return GameContent::Current()->levels[level - 1].time; }
  // Chooses a mode and a tile and presses PLAY; returns once the level's race has started.
  void Play(const std::string& mode, int tile) {
    Click(kScreen + "ModePanel/" + mode + "Button");
    Click(kScreen + "LevelGrid/Tile" + std::to_string(tile));
    Click(kScreen + "LevelDetail/PlayButton");
    ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 5.0));
    if (engine->RunUntil([this] { return Active("IntroCanvas/Animation_Panel/SkipBtn"); }, 2.0))
      Click("IntroCanvas/Animation_Panel/SkipBtn");
    ASSERT_TRUE(
        engine->RunUntil([] { return GameManager::instance && GameManager::instance->isGameStarted; }, 10.0));
  }
  int Overlays() {
    int count = 0;
    for (auto& child : Find("MainMenuCanvas")->children()) count += child->name() == "AdLoader";
    return count;
  }
};

// The shell's settings press is the one placement and the one event; the panel opens without another.
TEST_F(MissionModeTest, OneSettingsPressIsOnePlacementAndOneEvent) {
  ads = AdBackEnd::Scripted;
  Install();
  Open();
  // Gives the menu time to send its ad requests, since FillPending answers the ones that are
  // waiting.
  engine->RunFor(2.5);
  auto* network = engine->GetSystem<cs::ads::ScriptedAdNetwork>();
  ASSERT_NE(network, nullptr);
  network->FillPending("all");
  int clicks = Plays("btn_sound_clip");
  Click(kScreen + "TopBar/SettingsButton");
  EXPECT_TRUE(Active(kMenu + "SettingsPanel"));
  EXPECT_FALSE(Active(kScreen));
  EXPECT_EQ(Overlays(), 1);
  EXPECT_EQ(Plays("btn_sound_clip"), clicks + 1);
  std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Setting_Button_Clicked"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "game_settings"), 0);
  engine->RunFor(3.6);
  EXPECT_EQ(network->ShownName(), "onSettingsInterstitial");
  network->Close();
  Click(kMenu + "SettingsPanel/Card/BackButton");
  EXPECT_TRUE(Active(kMenu + "MainMenuPanel"));
}

// The screen a player meets: totals in the clear, the chosen mode marked, padlocks on closed tiles,
// a detail panel only for a chosen level, and no button without an effect.
TEST_F(MissionModeTest, ShowsWhatIsChosenWhatIsClosedAndNoIdleButtons) {
  Constants::SetTotalScore(987654321);
  Open();
  EXPECT_EQ(TextOf(kScreen + "TopBar/TotalScore"), "987654321");
  auto rectOf = [&](const std::string& path) {
    auto* rt = Find(path)->GetComponent<cs::RectTransform>();
    glm::vec2 c = rt->CanvasCenter(), half = rt->rect().size() * 0.5f;
    return glm::vec4(c - half, c + half);
  };
  glm::vec4 score = rectOf(kScreen + "TopBar/TotalScore");
  for (auto& button : Find(kScreen + "TopBar")->children()) {
    if (!button->GetComponent<cs::Button>()) continue;
    glm::vec4 b = rectOf(kScreen + "TopBar/" + button->name());
    EXPECT_TRUE(b.x >= score.z || b.z <= score.x) << button->name() << " covers the score";
  }
  EXPECT_EQ(Find(kScreen + "TopBar/DailyBonusButton"), nullptr);

  auto rings = [&] {
    std::string out;
    for (const char* mode : {"Easy", "Medium", "Hard"})
      out += Active(kScreen + "ModePanel/" + mode + "ButtonChosen") ? "1" : "0";
    return out;
  };
  EXPECT_EQ(rings(), "100");
  Click(kScreen + "ModePanel/MediumButton");
  EXPECT_EQ(rings(), "010");

  EXPECT_FALSE(Active(kScreen + "LevelGrid/Tile1/Lock"));
  for (int n = 2; n <= 10; ++n)
    EXPECT_TRUE(Active(kScreen + "LevelGrid/Tile" + std::to_string(n) + "/Lock")) << n;

  EXPECT_FALSE(Active(kScreen + "LevelDetail"));
  Click(kScreen + "LevelGrid/Tile1");
  EXPECT_TRUE(Active(kScreen + "LevelDetail"));
  EXPECT_TRUE(Active(kScreen + "LevelDetail/PlayButton"));
  EXPECT_EQ(TextOf(kScreen + "LevelDetail/Title"), "LEVEL 1");
  // Medium is chosen: the level's own clock.
  EXPECT_EQ(TextOf(kScreen + "LevelDetail/Objective2"),
            "WITHIN " + std::to_string(static_cast<int>(LevelTime(1))) + " SECONDS");
  Click(kScreen + "LevelDetail/BackButton");
  EXPECT_FALSE(Active(kScreen + "LevelDetail"));
}

// Coins earned on the main menu show on the mission-mode screen opened after.
TEST_F(MissionModeTest, TheCoinTotalIsCurrentWhenTheScreenOpens) {
  ads = AdBackEnd::Scripted;
  Install();
  StartToMenu();
  engine->RunFor(2.5);
  auto* network = engine->GetSystem<cs::ads::ScriptedAdNetwork>();
  ASSERT_NE(network, nullptr);
  network->FillPending("rewardBasedVideo");
  Click(kMenu + "MainMenuPanel/FreeCoinsButton");
  ASSERT_TRUE(network->FinishRewardedVideo());
  engine->Step();
  // Asserted first: if the reward never reached the main menu, the check on the other screen would
  // say nothing about its refresh.
  ASSERT_EQ(TextOf(kMenu + "CashParent/CashText"), "800");
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  EXPECT_EQ(TextOf(kScreen + "TopBar/TotalCash"), "800");
}

// PLAY starts the chosen level in the chosen mode; the modes differ in the clock and the help.
TEST_F(MissionModeTest, PlayStartsTheChosenLevelWithItsModesClockAndHelp) {
  struct Case {
    const char* mode;
    float clockShare;
    bool arrow, aids;
  } cases[] = {{"Easy", 1.5f, true, true}, {"Medium", 1.0f, true, false}, {"Hard", 0.75f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Install();
    PlayerPrefs::SetInt("ParkingAids", 0);  // the player turned the aids off
    Open();
    Play(c.mode, 1);
    GameManager& gm = *GameManager::instance;
    EXPECT_EQ(gm.levelNo, 1);
    EXPECT_FLOAT_EQ(gm.clock.limit, LevelTime(1) * c.clockShare);
    cs::GameObject& car = gm.playerController->gameObject();
    EXPECT_EQ(car.FindPath("Arrow")->activeInHierarchy(), c.arrow);
    EXPECT_EQ(engine->FindObjectOfType<ParkingAids>()->on(), c.aids);
  }
}

// A clear records its stars in its mode and opens that mode's next tile; the main list's
// progress and choice stay as they were, and the grid shows the stars on the way back.
TEST_F(MissionModeTest, AClearRecordsItsStarsAndOpensTheNextTileOfItsModeOnly) {
  PlayerPrefs::SetInt("CurrentLevel", 5);
  PlayerPrefs::SetInt("SelectedLevel", 4);
  Open();
  Play("Medium", 1);
  SetAutoplay(true);
  ASSERT_TRUE(engine->RunUntil([this] { return Active("GameplayCanvas/levelClearPanel"); }, 120.0));
  SetAutoplay(false);
  int stars = Grade::TileStars(GameManager::instance->GetStarCount());
  EXPECT_GE(stars, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("MissionModeStars_2_1", -1), stars);
  EXPECT_EQ(PlayerPrefs::GetInt("MissionMode_2", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("MissionMode_1", -1), 1) << "the other modes are as they were";
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 4);

  // NEXT plays the mission's next level, still in its mode.
  Click("GameplayCanvas/levelClearPanel/Card/NextButton");
  ASSERT_TRUE(
      engine->RunUntil([] { return GameManager::instance && GameManager::instance->levelNo == 2; }, 5.0));
  EXPECT_FLOAT_EQ(GameManager::instance->clock.limit, LevelTime(2));
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 4);

  engine->LoadScene(kMainMenuScene);
  engine->Step();
  engine->Step();
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  Click(kScreen + "ModePanel/MediumButton");
  for (int s = 1; s <= 3; ++s)
    EXPECT_EQ(Active(kScreen + "LevelGrid/Tile1/Star" + std::to_string(s)), s <= stars) << s;
  EXPECT_FALSE(Active(kScreen + "LevelGrid/Tile2/Lock"));
  EXPECT_TRUE(Active(kScreen + "LevelGrid/Tile3/Lock"));
  Click(kScreen + "ModePanel/EasyButton");
  EXPECT_TRUE(Active(kScreen + "LevelGrid/Tile2/Lock"));
  EXPECT_FALSE(Active(kScreen + "LevelGrid/Tile1/Star1"));
}

}  // namespace game::test
