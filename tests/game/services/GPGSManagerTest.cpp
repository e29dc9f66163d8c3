#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/JsonFields.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/services/GameServicesSettings.h"
#include "game/services/ServicesPrefabs.h"
#include "game/settings/Constants.h"
#include "sdk/gameservices/LocalGameServices.h"
#include "tests/support/TempDir.h"

using namespace cs;
using namespace game;

namespace {

// Members are built in the order declared and destroyed in reverse, so the directory outlives the
// engine whose service was given a path inside it. The constructor body runs after all of them
// exist, which is why it can already use the service and the engine.
class GPGSManagerTest : public ::testing::Test {
 protected:
  GPGSManagerTest() {
    Log::SetQuiet(true);
    // Half a second keeps sign-in long enough to be seen in progress and well inside the five
    // seconds the tests wait for it.
    services.signInSeconds = 0.5f;
    manager = BuildGPGSManager();
    engine.Step();
  }
  // The instance pointer is static and outlives this fixture's engine. Left set, it would hand the
  // next test's manager a pointer to a destroyed one.
  ~GPGSManagerTest() override { GPGSManager::Instance = nullptr; }

  // One achievement counts nine steps and the other has none, so the tests can try an increment
  // both where it fits and where it must be refused.
  static gameservices::Catalogue TestCatalogue() {
    return {
        "Driver",
        {{GPGSIds::leaderboard_world_ranking, "World Ranking"}},
        {{GPGSIds::achievement_unlock_level, "Open a new level", 9}, {"CSAC-FIRSTPARK-001", "Park once", 0}}};
  }
  // Matches a whole line, not a part of one, so the odd spacing in the expected texts matters.
  bool Logged(const std::string& line) const {
    return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
  }
  // A failed assertion here returns from this helper only; the calling test carries on with the
  // failure recorded.
  void SignIn() {
    manager->Login();
    ASSERT_TRUE(engine.RunUntil([&] { return !manager->mAuthenticating; }, 5.0));
    ASSERT_TRUE(manager->Authenticated());
  }
  // Lets the service answer what was asked this frame.
  void Answer() {
    engine.Step();
    engine.Step();
  }

  test::TempDir dir{"cs-gpgs"};
  Engine engine;
  EventSystem& events = engine.AddSystem<EventSystem>();
  // The engine owns the service and this is only a reference to it, so it must be declared after
  // the engine.
  gameservices::LocalGameServices& services =
      engine.AddSystem<gameservices::LocalGameServices>(dir.path() / "gameservices.json", TestCatalogue());
  GPGSManager* manager = nullptr;
  LogCapture log;
};

TEST_F(GPGSManagerTest, SecondManagerDestroysItselfAndTheFirstStays) {
  GPGSManager* second = BuildGPGSManager();
  // The reference is taken while the second manager still exists and turns false once it is
  // destroyed, where the raw pointer would simply dangle.
  Ref<GPGSManager> secondRef(second);
  engine.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GPGSManager::Instance, manager);
}

// Every call that needs a signed-in player, made while signed out: its exact line, and that it
// changed nothing at the service.
TEST_F(GPGSManagerTest, SignedOutCallsOnlyLog) {
  struct Case {
    const char* what;
    std::function<void(GPGSManager&)> call;
    const char* line;
  };
  Case cases[] = {
      {"unlock", [](GPGSManager& m) { m.UnlockAchievement(GPGSIds::achievement_unlock_level); },
       "Play Services not Authenticated"},
      {"increment", [](GPGSManager& m) { m.UnlockAchievement(GPGSIds::achievement_unlock_level, 2); },
       "Play Services not Connected"},
      {"score", [](GPGSManager& m) { m.LeaderBoardScore(500, GPGSIds::leaderboard_world_ranking); },
       "Play Services not Authenticated"},
  };
  for (auto& c : cases) {
    log.Clear();
    c.call(*manager);
    // The frames run before the log is compared, so a line written by a late answer would also
    // break the exact match.
    Answer();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.what;
  }
  EXPECT_TRUE(services.profile().Scores(GPGSIds::leaderboard_world_ranking).empty());
  EXPECT_EQ(services.profile().GetAchievement(GPGSIds::achievement_unlock_level).steps, 0);
  // None of these calls may start a sign-in on its own, unlike opening the leaderboard.
  EXPECT_FALSE(manager->mAuthenticating);
}

TEST_F(GPGSManagerTest, SecondLoginOnlyWarnsAndTheFirstSignsIn) {
  manager->Login();
  // The flag is up as soon as Login returns, with no frame in between, and that is what lets a
  // second call in the same frame be recognised.
  ASSERT_TRUE(manager->mAuthenticating);
  ASSERT_NE(services.signInOverlay(), nullptr);  // the player sees the sign-in
  log.Clear();
  manager->Login();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Ignoring repeated call to Authenticate()."});
  ASSERT_TRUE(engine.RunUntil([&] { return !manager->mAuthenticating; }, 5.0));
  EXPECT_TRUE(manager->Authenticated());
  EXPECT_TRUE(Logged("Login successful!"));
  EXPECT_EQ(services.signInOverlay(), nullptr);
  log.Clear();
  // The flag is down again by now, so the refusal here rests on being signed in and not on a
  // sign-in under way.
  manager->Login();  // signed in: repeated too
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Ignoring repeated call to Authenticate()."});
}

TEST_F(GPGSManagerTest, ShowLeaderboardWhileSignedOutSignsInAndOpensNothing) {
  manager->ShowLeaderboardUI();
  EXPECT_TRUE(Logged("Play Services not Authenticated"));
  EXPECT_TRUE(manager->mAuthenticating);
  ASSERT_TRUE(engine.RunUntil([&] { return manager->Authenticated(); }, 5.0));
  // Leaves time for a screen that would open late, after the sign-in, to show up and fail the next
  // check.
  engine.RunFor(0.5);
  EXPECT_EQ(engine.Find("LeaderboardScreen"), nullptr);
  manager->ShowLeaderboardUI();  // the second press opens it
  EXPECT_NE(engine.Find("LeaderboardScreen"), nullptr);
}

TEST_F(GPGSManagerTest, CancelledOrTornDownSignInFailsAndCanBeRetried) {
  manager->Login();
  std::string error;
  ASSERT_TRUE(EventSystem::Click(services.signInOverlay()->FindPath("Panel/Cancel"), &error)) << error;
  // Both ways of ending the sign-in early must lower the flag, or the next Login would be turned
  // away as a repeat.
  ASSERT_TRUE(engine.RunUntil([&] { return !manager->mAuthenticating; }, 5.0));
  EXPECT_FALSE(manager->Authenticated());
  EXPECT_TRUE(Logged("Login failed: the player is not signed in to the game services"));

  manager->Login();  // a new sign-in, not a repeat
  ASSERT_NE(services.signInOverlay(), nullptr);
  engine.Destroy(services.signInOverlay());
  ASSERT_TRUE(engine.RunUntil([&] { return !manager->mAuthenticating; }, 5.0));
  EXPECT_FALSE(manager->Authenticated());
}

// Signed in, each request's outcome line: accepted by the service, or refused by it.
TEST_F(GPGSManagerTest, SignedInRequestsLogTheServiceAnswer) {
  SignIn();
  struct Case {
    const char* what;
    std::function<void(GPGSManager&)> call;
    const char* line;
  };
  // The cases share one profile and run in order, and the sums below depend on it. The one-step
  // achievement is refused an increment first and unlocked by a later case.
  Case cases[] = {
      {"increment", [](GPGSManager& m) { m.UnlockAchievement(GPGSIds::achievement_unlock_level, 2); },
       "LB_ IncrementAchievement"},
      {"increment of a one-step achievement",
       [](GPGSManager& m) { m.UnlockAchievement("CSAC-FIRSTPARK-001", 1); }, "LB_ not  IncrementAchievement"},
      {"increment by nothing",
       [](GPGSManager& m) { m.UnlockAchievement(GPGSIds::achievement_unlock_level, 0); },
       "LB_ not  IncrementAchievement"},
      {"unlock", [](GPGSManager& m) { m.UnlockAchievement("CSAC-FIRSTPARK-001"); }, "LB_  UnlockAchievement"},
      {"unlock of an unknown id", [](GPGSManager& m) { m.UnlockAchievement("CSAC-NOSUCHONE-001"); },
       "LB_ not  UnlockAchievement"},
      {"score", [](GPGSManager& m) { m.LeaderBoardScore(1200, GPGSIds::leaderboard_world_ranking); },
       "LB_  PostScore"},
      {"score to an unknown board", [](GPGSManager& m) { m.LeaderBoardScore(1200, "CSLB-NOSUCHONE-001"); },
       "LB_ not  PostScore"},
  };
  for (auto& c : cases) {
    log.Clear();
    c.call(*manager);
    EXPECT_FALSE(Logged(c.line)) << c.what << ": answered inside the call";
    Answer();
    EXPECT_TRUE(Logged(c.line)) << c.what;
  }
  // Only the increment by 2 counted; the one by 0 was refused and added nothing.
  EXPECT_EQ(services.profile().GetAchievement(GPGSIds::achievement_unlock_level).steps, 2);
  EXPECT_TRUE(services.profile().GetAchievement("CSAC-FIRSTPARK-001").unlocked);
  EXPECT_EQ(services.profile().Scores(GPGSIds::leaderboard_world_ranking), std::vector<std::int64_t>{1200});
}

TEST_F(GPGSManagerTest, SetLeaderBoardFillsOnlyTheLabelsGiven) {
  SignIn();
  manager->LeaderBoardScore(700, GPGSIds::leaderboard_world_ranking);
  manager->LeaderBoardScore(2500, GPGSIds::leaderboard_world_ranking);
  Answer();
  auto* canvas = GameObject::Create("Canvas");
  // The dash marks a label as untouched, so a text that is still a dash shows that nothing was
  // written to it.
  auto label = [&](const char* name) {
    auto* t = RectTransform::Create(name, canvas)->gameObject().AddComponent<Text>();
    t->text = "-";
    return t;
  };
  Text *name = label("Name"), *score = label("Score"), *rank = label("Rank");

  log.Clear();
  manager->SetLeaderBoard(nullptr, nullptr, rank);
  Answer();
  EXPECT_EQ(rank->text, "1");
  EXPECT_EQ(name->text, "-");
  EXPECT_EQ(score->text, "-");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"LeaderBoard_1"});

  manager->SetLeaderBoard(name, score, nullptr);
  Answer();
  // Of the two scores posted, 700 and 2500, the player's entry shows the higher.
  EXPECT_EQ(name->text, "Driver");
  EXPECT_EQ(score->text, "2500");

  // Labels gone before the answer are skipped, not written through.
  // Asked and closed within one frame: the answer comes the next.
  struct AskThenClose : Component {
    std::function<void()> step;
    void Update() override {
      // The step is emptied before it is called, so it runs in one frame only and is not repeated
      // during Answer.
      if (step) std::exchange(step, nullptr)();
    }
  };
  auto* asker = GameObject::Create("Asker")->AddComponent<AskThenClose>();
  // Asking from inside Update puts the request and the destruction of the labels in the same
  // frame, ahead of the answer.
  asker->step = [&] {
    manager->SetLeaderBoard(name, score, rank);
    engine.Destroy(canvas);
  };
  log.Clear();
  engine.Step();
  Answer();
  // The rank request above logged this line when its answer was written, so its absence shows the
  // answer was dropped.
  EXPECT_FALSE(log.Contains("LeaderBoard_"));
}

TEST_F(GPGSManagerTest, ScreensShowTheProfileAndClose) {
  SignIn();
  // The scores are posted out of order, so the rows come out as 900, 600, 300 only if the board
  // sorts them.
  for (int s : {300, 900, 600}) manager->LeaderBoardScore(s, GPGSIds::leaderboard_world_ranking);
  manager->UnlockAchievement(GPGSIds::achievement_unlock_level, 3);
  Answer();

  manager->ShowLeaderboardUI();
  GameObject* board = engine.Find("LeaderboardScreen");
  ASSERT_NE(board, nullptr);
  std::vector<std::string> rows;
  for (int i = 1; i <= 3; ++i)
    rows.push_back(board->FindPath("Panel/Row" + std::to_string(i) + "/Left")->GetComponent<Text>()->text +
                   " " +
                   board->FindPath("Panel/Row" + std::to_string(i) + "/Right")->GetComponent<Text>()->text);
  EXPECT_EQ(rows, (std::vector<std::string>{"1.  Driver 900", "2.  Driver 600", "3.  Driver 300"}));
  std::string error;
  ASSERT_TRUE(EventSystem::Click(board->FindPath("Panel/Close"), &error)) << error;
  engine.Step();
  EXPECT_EQ(engine.Find("LeaderboardScreen"), nullptr);

  manager->ShowAchievementsUI();
  GameObject* achievements = engine.Find("AchievementsScreen");
  ASSERT_NE(achievements, nullptr);
  // Three of nine steps were reported above. The achievement without steps has no count to show,
  // so its row gives a state instead.
  EXPECT_EQ(achievements->FindPath("Panel/Row1/Right")->GetComponent<Text>()->text, "3 / 9");
  EXPECT_EQ(achievements->FindPath("Panel/Row2/Right")->GetComponent<Text>()->text, "LOCKED");
}

TEST_F(GPGSManagerTest, PostBestSignsInFirstThenPostsTheSavedEndlessBest) {
  // The button posts the best score saved in the preferences, so this test alone needs a store,
  // filled before the first press.
  engine.AddSystem<PrefsStore>(dir.path() / "prefs.json");
  PlayerPrefs::SetInt(Constants::endlessHighScorePref, 1250);
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* post = BuildPostScoreButton(canvas);
  std::string error;
  ASSERT_TRUE(EventSystem::Click(post, &error)) << error;
  ASSERT_TRUE(engine.RunUntil([&] { return manager->Authenticated(); }, 5.0));
  // The first press spends itself on signing in; the score is not kept back and sent afterwards,
  // so a second press is needed.
  EXPECT_TRUE(services.profile().Scores(GPGSIds::leaderboard_world_ranking).empty());
  ASSERT_TRUE(EventSystem::Click(post, &error)) << error;
  Answer();
  EXPECT_EQ(services.profile().Scores(GPGSIds::leaderboard_world_ranking), std::vector<std::int64_t>{1250});
}

TEST(GameServicesSettingsTest, ConfigListsTheGameIdsAndBadEntriesNameTheirField) {
  auto shipped = GameServicesSettings::Load(CURBSIDE_SOURCE_DIR "/content");
  // The ids compiled into the game must also be in the shipped settings file, or its requests
  // would name entries the service does not know.
  EXPECT_NE(shipped.FindLeaderboard(GPGSIds::leaderboard_world_ranking), nullptr);
  EXPECT_NE(shipped.FindAchievement(GPGSIds::achievement_unlock_level), nullptr);

  auto good = nlohmann::json::parse(R"({"playerName": "P",
    "leaderboards": [{"id": "CSLB-WORLDRANK-001", "title": "W"}],
    "achievements": [{"id": "CSAC-UNLOCKLVL-001", "title": "A", "totalSteps": 9}]})");
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
  };
  // Each case spoils one thing, so the message can be tied to it. "CSLB" has 4 characters where 18
  // are required, while "CSLB-OTHERRANK-001" has all 18 and so gets past the length check to fail
  // on the board the game needs.
  Case cases[] = {
      {"short id", [](nlohmann::json& j) { j["leaderboards"][0]["id"] = "CSLB"; }, "field 'id': must be 18"},
      {"game's board missing", [](nlohmann::json& j) { j["leaderboards"][0]["id"] = "CSLB-OTHERRANK-001"; },
       "field 'leaderboards': must list CSLB-WORLDRANK-001"},
      {"no player", [](nlohmann::json& j) { j.erase("playerName"); }, "field 'playerName': missing"},
  };
  for (auto& c : cases) {
    // Each case edits its own copy, so one case's damage does not reach the next.
    auto j = good;
    c.edit(j);
    try {
      GameServicesSettings::FromJson(j, "config.json");
      // Getting here means the bad settings were accepted without an exception. The failure is
      // recorded and the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
