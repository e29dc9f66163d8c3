/*
 * Checks the offer on the game-over panel to carry on by watching a video: while it is open the
 * panel's other buttons are locked, and once it runs out they are freed and the offer disappears.
 * The tests get past the start countdown with StartRace, open the panel with Fail and then step
 * real time, because Fail sets the time scale to zero and game time stops. Tests that play a video
 * call StartAds first, so that a filled one is ready, and end it through the scripted network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/game/gameplay_ui/GameplayUiFixture.h"

namespace game::test {
namespace {
using cs::PlayerPrefs;
using cs::Time;

const char* const kFailButtons[] = {"gameOverPanel/Card/homeBtn", "gameOverPanel/Card/replayBtn",
                                    "gameOverPanel/Card/levelOverWatchVideoBtn"};
// The timer sits inside the offer's button and hides with it; Label reads the text of hidden
// objects too, so the final value can still be checked.
constexpr const char* kTimer = "gameOverPanel/Card/watchVideoBtn/TimerBadge/watchVideoTimer";

class ContinueOfferTest : public GameplayUiFixture {
 protected:
  void ExpectFailButtons(bool usable) {
    for (const char* b : kFailButtons) EXPECT_EQ(Interactable(b), usable) << b;
  }
};

// The label holds whole seconds and drops only as each one ends: 15.0 after 0.5 s, 8.0 after 7.5 s
// and still 1.0 after 14.9 s. The offer is gone by 15.1 s.
TEST_F(ContinueOfferTest, WithoutAVideoTheOfferCountsDownInRealTimeThenFreesTheButtons) {
  StartRace();
  Fail();
  double frozenAt = engine.clock().time;
  RunReal(0.5);
  EXPECT_EQ(Label(kTimer), "15.0");
  ExpectFailButtons(false);
  EXPECT_TRUE(Click("gameOverPanel/Card/watchVideoBtn")) << "with no video ready the press changes nothing";
  RunReal(7.0);
  EXPECT_EQ(Label(kTimer), "8.0");
  RunReal(7.4);
  EXPECT_EQ(Label(kTimer), "1.0");
  ExpectFailButtons(false);
  EXPECT_TRUE(Shown("gameOverPanel/Card/watchVideoBtn"));

  RunReal(0.2);
  ExpectFailButtons(true);
  EXPECT_FALSE(Shown("gameOverPanel/Card/watchVideoBtn"));
  EXPECT_EQ(Label(kTimer), "0.0");
  EXPECT_EQ(engine.clock().time, frozenAt) << "game time stays frozen under the panel";
  // Nothing on the panel still speaks of the offer that has gone.
  std::vector<cs::Text*> texts;
  Object("gameOverPanel")->GetComponentsInChildren(texts);
  for (cs::Text* text : texts) {
    std::string words = text->text;
    // The cast is needed because std::tolower is undefined for negative char values.
    for (char& c : words) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(words.find("video"), std::string::npos) << text->gameObject().Path() << ": " << text->text;
  }
}

// Once the offer has gone the card closes up round what it still shows: no band between two of
// its lines, or between its last line and the card's edges, is wider than a button's spacing.
TEST_F(ContinueOfferTest, WhenTheOfferEndsTheCardClosesUpRoundWhatItStillShows) {
  // Sweeps down the card's visible children from the top edge. In a card from y 0 to 400 with
  // children at 300-380 and 200-290, the gaps are 20, 10 and, below the last child, 200, so the
  // result is 200.
  auto widestGap = [&] {
    cs::GameObject* card = Object("gameOverPanel/Card");
    cs::Rect outline = card->GetComponent<cs::RectTransform>()->CanvasRect();
    std::vector<cs::Rect> shown;
    for (const auto& child : card->children())
      if (child->activeSelf()) shown.push_back(child->GetComponent<cs::RectTransform>()->CanvasRect());
    std::sort(shown.begin(), shown.end(),
              [](const cs::Rect& a, const cs::Rect& b) { return a.max().y > b.max().y; });
    float widest = 0.0f, covered = outline.max().y;  // lowest point reached so far, from the top
    for (const cs::Rect& r : shown) {
      widest = std::max(widest, covered - r.max().y);
      // Taking the minimum keeps the lower edge of a tall child when a shorter one stands beside
      // it; overlaps give negative gaps, which the maximum ignores.
      covered = std::min(covered, r.y);
    }
    return std::max(widest, covered - outline.y);
  };
  for (bool demo : {false, true}) {
    SCOPED_TRACE(demo ? "with WATCH HOW" : "alone");
    StartRace();
    Fail();
    RunReal(15.5);
    ASSERT_FALSE(Shown("gameOverPanel/Card/watchVideoBtn"));
    Object("gameOverPanel/Card/WatchHowButton")->SetActive(demo);
    engine.Step();
    EXPECT_LE(widestGap(), 60.0f) << "an empty band is left where the offer was";
  }
}

TEST_F(ContinueOfferTest, TheLastLevelKeepsItsSkipButtonOff) {
  struct Case {
    int level;
    bool skipUsable;
  };
  // The skip button is checked by itself here, since on level 10 it stays off while the home
  // button is freed.
  for (Case c : {Case{9, true}, Case{10, false}}) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt("SelectedLevel", c.level);
    StartRace();
    EXPECT_EQ(Interactable("pausePanel/Card/pauseWatchVideoBtn"), c.skipUsable);
    Fail();
    RunReal(15.2);
    EXPECT_TRUE(Interactable("gameOverPanel/Card/homeBtn"));
    EXPECT_EQ(Interactable("gameOverPanel/Card/levelOverWatchVideoBtn"), c.skipUsable);
  }
}

TEST_F(ContinueOfferTest, WatchedContinueResumesTheRunAndTheNextOfferIsShort) {
  AdsManager* ads = StartAds();
  StartRace();
  gm().SetPhase(SessionPhase::Failed);  // as the failure sequence leaves it
  float clock = gm().currentTime;
  Fail();
  RunReal(3.0);
  ASSERT_TRUE(ads->HasRewardedVideo());
  ASSERT_TRUE(Click("gameOverPanel/Card/watchVideoBtn"));
  std::string stoppedAt = Label(kTimer);
  RunReal(1.0);
  EXPECT_EQ(Label(kTimer), stoppedAt) << "the countdown stops while the video plays";
  ASSERT_TRUE(network.FinishRewardedVideo());

  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("gameOverPanel"));
  EXPECT_TRUE(Shown("BtnsPanel"));
  // No race time is lost under the panel: a clock that stood at 50 s resumes at 80 s.
  EXPECT_NEAR(gm().currentTime, clock + 30.0f, 0.01f);
  EXPECT_FALSE(gm().isGameOver);

  Fail();
  // The second offer of the same run lasts about 5 s instead of 15: still locked at 4.9 s, free at
  // 5.1 s.
  RunReal(4.9);
  ExpectFailButtons(false);
  RunReal(0.2);
  ExpectFailButtons(true);
}

TEST_F(ContinueOfferTest, ContinueVideoClosedEarlyLetsTheOfferRunOut) {
  AdsManager* ads = StartAds();
  StartRace();
  Fail();
  RunReal(5.0);
  ASSERT_TRUE(ads->HasRewardedVideo());
  ASSERT_TRUE(Click("gameOverPanel/Card/watchVideoBtn"));
  RunReal(20.0);  // watching, then giving up
  ASSERT_TRUE(network.Close());
  // The 20 s of video do not count: 5.0 s before the press and 9.8 s after the close make 14.8 s,
  // and the next 0.4 s pass the 15 s limit.
  RunReal(9.8);
  ExpectFailButtons(false);
  RunReal(0.4);
  ExpectFailButtons(true);
  EXPECT_TRUE(Shown("gameOverPanel"));
}

}  // namespace
}  // namespace game::test
