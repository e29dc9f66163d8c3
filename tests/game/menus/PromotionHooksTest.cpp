/*
 * Presses the main menu's service and promotion buttons through automation scripts and compares
 * the lines the scripts print with the exact text expected. Run() fails the test when a script
 * does not finish with 0, so a broken step shows up even where its output is ignored. State that
 * no script prints, such as the picked titles, the promotion flags and the stored scores, is read
 * straight from the live components and singletons once the script has run.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/crosspromo/MoreGameData.h"
#include "game/crosspromo/PagerLoader.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "sdk/gameservices/LocalGameServices.h"
#include "tests/game/menus/PromotionFixture.h"

namespace game::test {
namespace {

// Built from the inline kMenu of the included header, which is initialised before this string.
const std::string kPager = kMenu + "MissionMode/MissionModePanel/MoreGamePager";

class PromotionHooksTest : public PromotionFixture {};

TEST_F(PromotionHooksTest, LeaderboardButtonSignsInFirstThenOpensTheLeaderboardScreen) {
  StartToMenu();
  std::string button = kMenu + "MainMenuPanel/LeaderboardButton";
  // Only the `get` lines print. The first click gives "true, false": overlay up, no leaderboard
  // yet. After two seconds the overlay is gone ("false"), and a second click is what brings up the
  // screen.
  EXPECT_EQ(Run("click " + button +
                "\n"
                "get active SignInOverlay\n"
                "get exists LeaderboardScreen\n"
                "wait 2\n"
                "get exists SignInOverlay\n"
                "click " +
                button +
                "\n"
                "get active LeaderboardScreen\n"
                "get text LeaderboardScreen/Panel/Heading/Text\n"),
            "true\nfalse\nfalse\ntrue\nWORLD RANKING\n");
}

TEST_F(PromotionHooksTest, AchievementsButtonOpensTheAchievementsOfTheShippedConfig) {
  StartToMenu();
  std::string button = kMenu + "MainMenuPanel/AchievementsButton";
  // The first click is spent on signing in, so the button is pressed again after the wait.
  EXPECT_EQ(Run("click " + button + "\nwait 2\nclick " + button +
                "\n"
                "get active AchievementsScreen\n"
                "get text AchievementsScreen/Panel/Row1/Right\n"),
            "true\n0 / 9\n");
}

TEST_F(PromotionHooksTest, MissionModeGamesButtonOpensThePagerWithAPagePerPickedTitle) {
  StartToMenu();
  const std::string open = "click " + kMenu + "MainMenuPanel/MissionModeButton\n" + "click " + kMenu +
                           "MissionMode/MissionModePanel/TopBar/MoreGamesButton\n";
  EXPECT_EQ(Run("get active " + kPager + "\n" + open + "frames 2\nget active " + kPager + "\n"),
            "false\ntrue\n");
  auto* loader = Find(kPager)->GetComponent<PagerLoader>();
  ASSERT_NE(loader, nullptr);
  // The shipped list has more titles than pages: every page shows a different one.
  EXPECT_EQ(loader->Picked(), PagerLoader::kPicks);
  // A set drops repeats, so one title picked twice would leave it a title short although Picked()
  // still matched.
  EXPECT_EQ(std::set<std::string>(loader->SelectedGameTitle.begin(), loader->SelectedGameTitle.end()).size(),
            std::size_t(PagerLoader::kPicks));
  // Pages and dots are numbered from 1, hence the inclusive bound.
  for (int page = 1; page <= PagerLoader::kPicks; ++page) {
    EXPECT_TRUE(Active(kPager + "/View/Content/Page" + std::to_string(page))) << page;
    EXPECT_TRUE(Active(kPager + "/Dots/Dot" + std::to_string(page))) << page;
  }
  EXPECT_EQ(Run("click " + kPager + "/Close\nget active " + kPager + "\n"), "false\n");
}

TEST_F(PromotionHooksTest, TheWaitBeforeGameplayCarriesThePromotionAndTheNextSceneDropsIt) {
  ads = AdBackEnd::Scripted;
  Install();
  StartToMenu();
  // Must follow StartToMenu(), as it needs a live MoreGameData::Instance. The default list holds
  // one game, so the title expected below is certain.
  FillCatalogue();
  std::string promotion = kMenu + "MoreGamesInterstitial";
  // The promotion is absent on the menu and is looked for two frames after the loading screen
  // appears.
  EXPECT_EQ(Run("get exists " + promotion +
                "\n"
                "click " +
                kMenu +
                "MainMenuPanel/PlayButton\n"
                "click " +
                kMenu +
                "LevelSelection/NextButton\n"
                "click " +
                kMenu +
                "CarSelection/PlayButton\n"
                "get active " +
                kMenu +
                "MenuLoadingScreen\n"
                "frames 2\n"
                "get active " +
                promotion +
                "\n"
                "get text " +
                promotion + "/Panel/Title\n"),
            "false\ntrue\ntrue\nHarbor Hauler\n");
  ASSERT_TRUE(engine->RunUntil([this] { return Scene() == kGamePlayScene; }, 10.0)) << Scene();
  // Still marked as shown, the promotion would never come up again.
  EXPECT_FALSE(MoreGameData::Instance->IsIntertitial);
  EXPECT_EQ(MoreGameData::Instance->tempInterstitial.get(), nullptr);
}

TEST_F(PromotionHooksTest, ScoresPostedAfterSigningInFromTheMenuAreThereAtTheNextStart) {
  StartToMenu();
  Run("click " + kMenu + "MainMenuPanel/LeaderboardButton\nwait 2\n");
  ASSERT_NE(GPGSManager::Instance, nullptr);
  ASSERT_TRUE(GPGSManager::Instance->Authenticated());
  GPGSManager::Instance->LeaderBoardScore(420, GPGSIds::leaderboard_world_ranking);
  engine->Step();
  // Installing again stands for the next start, so the services are looked up only afterwards.
  Install();
  auto* services = engine->GetSystem<cs::gameservices::LocalGameServices>();
  ASSERT_NE(services, nullptr);
  // Exactly one entry: a lost score or one stored twice fails.
  EXPECT_EQ(services->profile().Scores(GPGSIds::leaderboard_world_ranking), std::vector<std::int64_t>{420});
}

}  // namespace
}  // namespace game::test
