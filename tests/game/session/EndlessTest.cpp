/*
 * Exercises endless mode in the real gameplay scene: the pool of track pieces, the random draw,
 * boss sections, checkpoints, fuel, and the settings that set-up refuses. The tests lay pieces and
 * report checkpoints by calling the session directly, so no car has to reach a trigger. The random
 * generator is seeded before the scene opens wherever a test depends on which pieces fill the
 * pool, because set-up draws them. The closing tests feed small hand-written track files to the
 * loader and then load the shipped one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/content/JsonFields.h"
#include "game/content/TrackCatalog.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/session/EndlessTrack.h"
#include "game/session/SpawnNextTrackEvent.h"
#include "game/settings/Constants.h"
#include "tests/game/session/EndlessSessionFixture.h"

namespace game::test {
namespace {

using cs::PlayerPrefs;

class Endless : public EndlessSessionFixture {
 protected:
  // Places the next piece as the newest piece's spawn trigger would.
  cs::GameObject* PlaceNext() {
    // SetTrack moves spawnedTrack on to the new piece's trigger, so the current one is read first.
    // Each call therefore continues the road from the piece laid by the call before.
    SpawnNextTrackEvent* trigger = gm().endless.spawnedTrack.get();
    gm().SetTrack(trigger->nextPoint.get(), &trigger->gameObject());
    return gm().endless.newTrack.get();
  }
  std::string Message() { return ui().checkPointReachedText->text; }
};

TEST_F(Endless, ThePoolIsNamedInOrderAndTheLastOrdinaryPieceComesFirst) {
  cs::Random::Seed(3);
  OpenEndless();
  ASSERT_EQ(gm().endless.tracksToPool.size(), 10u);
  int lastOrdinary = -1;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gm().endless.tracksToPool[i]->name(), "G" + std::to_string(i));
    // Overwritten on each match, so the loop leaves the highest index that is not a boss section.
    if (!IsBoss(gm().endless.tracksToPool[i].get())) lastOrdinary = i;
  }
  cs::GameObject* first = gm().endless.tracksToPool[lastOrdinary].get();
  EXPECT_EQ(gm().endless.newTrack.get(), first);
  EXPECT_FALSE(gm().endless.isFirstTime);
  // Just one piece is on the road after set-up; the other nine wait in the pool switched off.
  for (auto& piece : gm().endless.tracksToPool)
    EXPECT_EQ(piece->activeSelf(), piece.get() == first) << piece->name();
  EXPECT_NEAR(
      glm::distance(first->transform().position(), gm().endless.trackStartingPoint->transform().position()),
      0.0f, 1e-4);
  // The start marker fired first: hidden now, live again once the next piece is placed.
  EXPECT_FALSE(gm().endless.trackStartingPoint->activeSelf());
  ASSERT_TRUE(gm().endless.spawnedTrack && gm().endless.spawnedTrack->checkPoint);
  EXPECT_EQ(gm().currentCheckPoint.get(), gm().endless.spawnedTrack->checkPoint.get());
  EXPECT_GT(gm().distanceFromCheckPoint, 0.0f);

  // Kept before PlaceNext, which makes spawnedTrack refer to another piece's trigger.
  cs::GameObject* firstTrigger = &gm().endless.spawnedTrack->gameObject();
  cs::GameObject* next = PlaceNext();
  EXPECT_NE(next, first);
  EXPECT_FALSE(firstTrigger->activeSelf());
  EXPECT_NEAR(glm::distance(next->transform().position(), first->Child("nextPoint")->transform().position()),
              0.0f, 1e-4);
  // A trigger that has fired stays hidden for one placement and is re-armed by the following one,
  // so its piece can be used again later in the run.
  PlaceNext();
  EXPECT_TRUE(firstTrigger->activeSelf());
  EXPECT_TRUE(gm().endless.trackStartingPoint->activeSelf());
}

TEST_F(Endless, TheCarStartsAboveTheFirstPieceShortOfItsTrigger) {
  OpenEndless();
  RunToStart();
  glm::vec3 carAt = car().transform().position();
  glm::vec3 trigger = gm().endless.spawnedTrack->transform().position();
  // The road runs towards larger z here. A car set down beyond the trigger would not drive through
  // it, and the second piece would not be laid.
  EXPECT_LT(carAt.z, trigger.z);
  EXPECT_NEAR(carAt.y, 0.0f, 1.0f);  // dropped 5 m at set-up, landed on the piece's road
}

TEST(EndlessDraw, NeverThePreviousIndexNorThePoolsLastEntry) {
  cs::Engine engine;
  cs::Random::Seed(11);
  struct Case {
    int pool, previous;
  } cases[] = {{3, 0}, {3, 1}, {3, 2}, {10, 0}, {10, 5}, {10, 9}};
  // Comparing whole sets checks both directions: no forbidden index is drawn and no permitted one
  // is left out. With at most nine candidates, 500 draws miss one only with a vanishingly small
  // chance. Pool 10 with previous 5 must give 0 to 4 and 6 to 8; pool 3 with previous 0 leaves
  // only 1.
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(EndlessTrack::RandomTrack(c.pool, c.previous));
    std::set<int> want;
    // The bound stops one short of the pool size because the last entry is excluded whatever came
    // before.
    for (int i = 0; i < c.pool - 1; ++i)
      if (i != c.previous) want.insert(i);
    EXPECT_EQ(seen, want) << "pool " << c.pool << " previous " << c.previous;
  }
}

TEST_F(Endless, DrawnPiecesNeverRepeatTheOneBefore) {
  cs::Random::Seed(5);
  OpenEndless();
  cs::GameObject* before = gm().endless.newTrack.get();
  // The last entry can be on the road only as the first piece, which set-up places without a draw.
  cs::GameObject* last = gm().endless.tracksToPool.back().get();
  for (int i = 0; i < 60; ++i) {
    cs::GameObject* piece = PlaceNext();
    EXPECT_NE(piece, before);
    EXPECT_NE(piece, last);
    before = piece;
  }
}

// When the last ordinary piece is not the pool's last entry it could be drawn at once and leave
// from under the car; the draw treats it as the piece before.
TEST_F(Endless, TheFirstDrawNeverTakesTheFirstPiece) {
  int checked = 0;
  for (std::uint32_t seed = 1; seed < 2000 && checked < 20; ++seed) {
    cs::Random::Seed(seed);
    OpenEndless();
    // The seed decides which piece ends up last. If that is an ordinary piece, it is also the
    // first piece on the road and the draw excludes it anyway, so such a pool would prove nothing
    // here.
    if (!IsBoss(gm().endless.tracksToPool.back().get())) continue;
    ++checked;
    cs::GameObject* first = gm().endless.newTrack.get();
    // The draw avoids trackIndex, so set-up has to leave it pointing at the piece it placed
    // itself.
    EXPECT_EQ(gm().endless.tracksToPool[gm().endless.trackIndex].get(), first) << seed;
    EXPECT_NE(PlaceNext(), first) << seed;
  }
  // Without this count the test would pass even if no seed had produced the case.
  EXPECT_EQ(checked, 20) << "too few pools with a boss section last among the seeds tried";
}

TEST_F(Endless, ABossSectionParksTheClockAndTheNextOrdinaryPieceBringsItBack) {
  // A pool whose drawable pieces hold at least two boss sections.
  for (std::uint32_t seed = 1;; ++seed) {
    cs::Random::Seed(seed);
    OpenEndless();
    int drawable = 0;
    // The last entry is left out because it is never drawn. Two drawable boss sections are needed
    // since a piece cannot follow itself, so a pair in a row takes two different ones.
    for (std::size_t i = 0; i + 1 < gm().endless.tracksToPool.size(); ++i)
      drawable += IsBoss(gm().endless.tracksToPool[i].get());
    if (drawable >= 2) break;
  }
  RunToStart();
  int bosses = 0, doubles = 0;
  bool inBoss = false;
  for (int i = 0; i < 300 && (bosses < 3 || doubles < 1); ++i) {
    // The race clock is set to a known 35 only outside boss sections. Doing it inside one would
    // hide whether a second section in a row parks the wrong time.
    if (!inBoss) gm().currentTime = 35.0f;
    cs::GameObject* piece = PlaceNext();
    auto* boss = piece->GetComponent<BossModeProperties>();
    if (!boss) {
      if (inBoss) EXPECT_EQ(gm().currentTime, 35.0f) << "the race clock comes back";
      EXPECT_FALSE(gm().endless.shouldStartBossMode);
      inBoss = false;
      continue;
    }
    ++bosses;
    doubles += inBoss;
    // No frame runs between PlaceNext and this check, so the clock changes when the section is
    // placed, not when the car arrives.
    EXPECT_EQ(gm().currentTime, boss->timeToCross);
    // Also for a second section in a row: the race clock stays parked, not the first one's rest.
    EXPECT_EQ(gm().endless.tempCurrentTime, 35.0f);
    EXPECT_TRUE(ui().bossModeObject->activeSelf());
    engine.RunFor(3.0);
    EXPECT_NEAR(gm().currentTime, boss->timeToCross - 3.0f, 0.05f);
    inBoss = true;
  }
  EXPECT_GE(bosses, 3);
  EXPECT_GE(doubles, 1);
}

TEST_F(Endless, TwoBossSectionsInARowReturnToTheRaceClock) {
  // Traced through: 35 is parked and the clock shows 10, then 6 after four seconds. The second
  // section sets 12, which also runs down to 6. The reset must give 35, not either remainder.
  OpenEndless();
  RunToStart();
  gm().currentTime = 35.0f;
  gm().SetBossMode(BossMode::Bridges, 10.0f);
  engine.RunFor(4.0);
  gm().SetBossMode(BossMode::RampJumps, 12.0f);
  EXPECT_EQ(gm().currentTime, 12.0f);
  EXPECT_EQ(gm().endless.bossMode, BossMode::RampJumps);
  engine.RunFor(6.0);
  gm().ResetBossModeValues();
  EXPECT_EQ(gm().currentTime, 35.0f);
  EXPECT_FALSE(gm().endless.shouldStartBossMode);
  gm().ResetBossModeValues();  // nothing parked: the clock stays
  EXPECT_EQ(gm().currentTime, 35.0f);
}

TEST_F(Endless, ABossSectionNotCrossedInTimeFailsTheRun) {
  // Half a second either side of the 10 second limit keeps frame rounding out of the result. The
  // 35 seconds parked meanwhile do not save the run.
  for (double wait : {9.5, 10.5}) {
    OpenEndless();
    RunToStart();
    gm().currentTime = 35.0f;
    gm().SetBossMode(BossMode::Bridges, 10.0f);
    engine.RunFor(wait);
    EXPECT_EQ(gm().isGameOver, wait > 10.0) << wait;
  }
}

TEST_F(Endless, CheckpointsAddTimeAndPointsAndTheHighScoreOnlyRises) {
  cs::Random::Seed(21);
  PlayerPrefs::SetInt("HighScore", 400);
  OpenEndless();
  RunToStart();
  cs::GameObject* previous = nullptr;
  for (int i = 0; i < 30; ++i) {
    cs::GameObject* checkpoint = gm().endless.spawnedTrack->checkPoint.get();
    ASSERT_TRUE(checkpoint);
    // Taken before the call, because the bonus and the points are random and can only be checked
    // as differences.
    float clock = gm().currentTime;
    int score = gm().temp;
    gm().CallCheckPointReached(*checkpoint);
    float bonus = gm().currentTime - clock;
    EXPECT_GE(bonus, 10.0f);
    EXPECT_LE(bonus, 20.0f);
    // The message rounds up, so a bonus of 14.2 reads as 15. Taking off 1e-4 keeps a whole bonus
    // of 14, which the subtraction may turn into 14.00001, from being expected as 15.
    EXPECT_EQ(Message(), "CheckPoint Reached !! " +
                             std::to_string(static_cast<int>(std::ceil(bonus - 1e-4f))) + " seconds added!!");
    EXPECT_GE(gm().temp - score, 30);
    EXPECT_LE(gm().temp - score, 64);
    EXPECT_EQ(ui().highScoreText->text, std::to_string(gm().temp));
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore"), std::max(400, gm().temp));
    EXPECT_FALSE(checkpoint->activeSelf());
    EXPECT_NE(gm().currentCheckPoint.get(), checkpoint) << "the bar heads for the checkpoint passed";
    // The same piece can return after others that have no checkpoint; its checkpoint has then just
    // been passed and is rightly hidden.
    if (previous && previous != checkpoint) EXPECT_TRUE(previous->activeSelf()) << "re-armed";
    previous = checkpoint;
    // Boss sections may have no checkpoint, so pieces are laid until the newest one has something
    // to pass.
    do PlaceNext();
    while (!gm().endless.spawnedTrack->checkPoint);
  }
  // Guaranteed by the ranges above: 30 checkpoints at 30 points or more give at least 900, so the
  // stored best of 400 is tested from both sides.
  EXPECT_GT(gm().temp, 400);
}

TEST_F(Endless, AFuelCanFillsTheTankAndReArmsTheCanBefore) {
  OpenEndless();
  RunToStart();
  std::vector<cs::GameObject*> cans;
  for (auto& piece : gm().endless.tracksToPool)
    for (auto& child : piece->children())
      if (child->CompareTag("FuelCan")) cans.push_back(child.get());
  ASSERT_GE(cans.size(), 2u);
  float full = gm().playerController->fuelRange;
  for (float left : {1.0f, full - 1.0f}) {
    cs::GameObject* before = gm().prevCan.get();
    // Picks a can other than the one taken before, since that one must come back while this one
    // disappears.
    cs::GameObject* can = cans[before == cans[0] ? 1 : 0];
    gm().fuel.fuelValue = left;
    gm().AddFuel(*can);
    EXPECT_EQ(gm().fuel.fuelValue, full) << left;
    EXPECT_FALSE(can->activeSelf());
    if (before) EXPECT_TRUE(before->activeSelf());
    EXPECT_EQ(Message(), "Fuel Added. Carry On");
  }
}

TEST_F(Endless, TheRunFailsInTheFrameAfterTheTankEmpties) {
  OpenEndless();
  RunToStart();
  HoldThrottle();
  // Within a frame the tank is checked before it burns, and the failure follows one frame after
  // the empty flag. So 0.5 goes to 0.1, then to -0.3, is flagged in the third step and ends the
  // run in the fourth.
  gm().fuel.fuelValue = 0.5f;
  engine.Step(1.0 / 60.0);  // burns 0.4
  EXPECT_FALSE(gm().fuel.isFuelEmpty);
  engine.Step(1.0 / 60.0);  // finds 0.1 left, burns to below 0
  EXPECT_FALSE(gm().fuel.isFuelEmpty);
  engine.Step(1.0 / 60.0);  // finds it empty
  EXPECT_TRUE(gm().fuel.isFuelEmpty);
  EXPECT_FALSE(gm().isGameOver);
  engine.Step(1.0 / 60.0);
  EXPECT_TRUE(gm().isGameOver);
}

// Settings under which no road can be laid stop the set-up with a message instead of hanging.
TEST_F(Endless, SettingsThatCannotMakeARoadAreRefused) {
  struct Case {
    const char* what;
    std::function<void(GameManager&)> spoil;
    const char* message;
  } cases[] = {
      {"pool of 2", [](GameManager& g) { g.endless.amountToPool = 2; }, "needs at least 3"},
      {"no templates", [](GameManager& g) { g.endless.trackPrefabs.clear(); }, "no track pieces"},
      {"boss pieces only",
       [](GameManager& g) {
         // Each factory is wrapped around a copy of itself. Capturing prefab by reference instead
         // would make the new factory call itself without end.
         for (auto& prefab : g.endless.trackPrefabs)
           prefab = [inner = prefab](cs::GameObject* parent) {
             cs::GameObject* piece = inner(parent);
             if (!piece->GetComponent<BossModeProperties>()) piece->AddComponent<BossModeProperties>();
             return piece;
           };
       },
       "every piece of the pool is a boss section"},
      {"no checkpoints",
       [](GameManager& g) {
         for (auto& prefab : g.endless.trackPrefabs)
           prefab = [inner = prefab](cs::GameObject* parent) {
             cs::GameObject* piece = inner(parent);
             piece->GetComponentInChildren<SpawnNextTrackEvent>(true)->checkPoint = nullptr;
             return piece;
           };
       },
       "has no checkpoint"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string scene = "SpoiltEndless" + std::to_string(++n);
    engine.RegisterScene({scene,
                          [&c] {
                            // The settings are spoilt after the scene is built but before the
                            // manager's first step, so its own set-up is what meets them.
                            BuildGameplayScene();
                            c.spoil(*cs::Engine::Current().FindObjectOfType<GameManager>(true));
                          },
                          {}});
    PlayerPrefs::SetInt("Mode", 2);
    cs::LogCapture log;
    engine.LoadScene(scene);
    engine.Step();
    engine.Step();
    EXPECT_TRUE(log.Contains("Endless mode cannot start")) << c.what;
    EXPECT_TRUE(log.Contains(c.message)) << c.what;
    // A refused set-up must not leave a stray piece visible; where no pool was made, the loop has
    // nothing to check.
    for (auto& piece : gm().endless.tracksToPool) EXPECT_FALSE(piece->activeSelf()) << c.what;
    EXPECT_FALSE(gm().endless.newTrack) << c.what;
  }
}

class TrackFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it.
    std::ofstream(path) << text;
    return path;
  }
  // Has to be declared before path, whose initialiser uses it; members are initialised in order of
  // declaration.
  cs::test::TempDir dir{"curbside-tracks"};
  std::string path = dir.path() / "tracks.json";
};

TEST_F(TrackFile, MalformedPiecesAreRefusedNamingTheFieldAndTheShippedFileLoads) {
  // Deliberately lacks a checkpoint: alone it triggers the missing field, and the other cases
  // append what they need. In the hand-written cases the route stops at 30 short of the exit at
  // 40, or the spawn at 50 lies past it.
  const std::string ok = R"("name": "A", "exit": [0, 40], "spawn": [0, 10], "route": [[0, 0], [0, 40]])";
  struct Case {
    std::string tracks, message;
  } cases[] = {
      {"{" + ok + "}", "track 1: field 'checkpoint': missing"},
      {"{" + ok + R"(, "boss": {"mode": "bridge", "timeToCross": 8}})", "every track is a boss section"},
      {R"({"name": "A", "exit": [0, 40], "spawn": [0, 10], "checkpoint": [0, 20], "route": [[0, 0], [0, 30]]})",
       "field 'route': must end at the exit"},
      {R"({"name": "A", "exit": [0, 40], "spawn": [0, 50], "checkpoint": [0, 20], "route": [[0, 0], [0, 40]]})",
       "field 'spawn': must lie between"},
      {"{" + ok + R"(, "checkpoint": [0, 20], "boss": {"mode": "loop", "timeToCross": 8}})",
       "track 1, boss: field 'mode'"},
      {"{" + ok + R"(, "checkpoint": [0, 20], "ground": {"gaps": [[30, 50]]}})",
       "track 1, ground: field 'gaps'"},
  };
  for (const Case& c : cases) {
    Write(R"({"tracks": [)" + c.tracks + "]}");
    try {
      TrackCatalog::Load(path);
      // Records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.tracks;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  auto shipped = TrackCatalog::Load(CURBSIDE_SOURCE_DIR "/content/tracks.json");
  EXPECT_GE(shipped.size(), 8u);
  int bosses = 0;
  for (const TrackData& t : shipped) bosses += t.boss.has_value();
  EXPECT_GE(bosses, 2);
}

}  // namespace
}  // namespace game::test
