#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/Constants.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {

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
  EXPECT_EQ(Find(kScreen + "LevelDetail/PlayButton"), nullptr);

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
  EXPECT_EQ(TextOf(kScreen + "LevelDetail/Title"), "LEVEL 1");
  EXPECT_EQ(TextOf(kScreen + "LevelDetail/Objective2"), "WITHIN 35 SECONDS");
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
  ASSERT_EQ(TextOf(kMenu + "CashParent/CashText"), "800");
  Click(kMenu + "MainMenuPanel/MissionModeButton");
  EXPECT_EQ(TextOf(kScreen + "TopBar/TotalCash"), "800");
}

}  // namespace game::test
