#include <zlib.h>

#include <atomic>

#include "engine/core/Random.h"
#include "engine/render/PictureDecodes.h"
#include "game/ads/AdsManager.h"
#include "game/crosspromo/MoreGameData.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/crosspromo/CrossPromoFixture.h"

using namespace cs;
using namespace game;
using game::test::CrossPromoFixture;

namespace {

// Writes one game of the list, with its elements in the order the catalogue reads them. The
// element named by skip is left out with its tags, which is how a gap is made.
std::string Game(const std::string& name, const std::string& icon, const std::string& shot,
                 const std::string& skip = "") {
  std::string xml = "<Game>";
  auto add = [&](const std::string& element, const std::string& value) {
    if (element != skip) xml += "<" + element + ">" + value + "</" + element + ">";
  };
  add("GameName", name);
  add("GameIcon", icon);
  add("GameScreenshot", shot);
  add("PlayStoreLink", "https://store.test/" + name);
  add("GameRatting", "4.5");
  return xml + "</Game>";
}

std::string List(const std::string& games) {
  return "<MoreGames><Android><AccountName>Curbside Team</AccountName>" + games + "</Android></MoreGames>";
}

// Steps the engine against the wall clock until every transfer and every decode has ended.
bool SettleDownloads(Engine& engine) {
  // Wall-clock limit of 20 s: transfers take real time, so counting engine frames would not bound
  // the wait.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  auto* web = engine.GetSystem<WebRequests>();
  // May be null, since one test adds no decoder; the loop then waits for transfers alone.
  auto* decodes = engine.GetSystem<PictureDecodes>();
  // The first frame starts the download. Without it nothing would be running yet and the loop
  // would end at once.
  engine.Step();
  while (web->Running() > 0 || (decodes && decodes->Pending() > 0)) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One more frame, so that results which arrived last are taken up before the checks.
  engine.Step();
  return true;
}

// One row per shape of list or picture the server can send: what the catalogue then holds.
TEST(MoreGameDataCatalogueTest, ListsAndPicturesFromTheServer) {
  Log::SetQuiet(true);
  cs::test::LocalHttpServer server;
  std::atomic<int> pictureHits{0};
  auto picture = [&](const std::string& body) {
    return [&pictureHits, body](cs::test::LocalHttpServer::Connection& c) {
      ++pictureHits;
      c.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    };
  };
  std::string png = game::test::SomePng();
  // The header claims 100000 x 100000, with its checksum made right so that only the size is wrong.
  std::string huge = png.substr(0, 16) + std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8) + png.substr(24);
  std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
  for (int i = 0; i < 4; ++i) huge[std::size_t(29 + i)] = char(crc >> (24 - 8 * i));
  server.Serve("/icon.png", picture(png));
  server.Serve("/shot.png", picture(png));
  server.Serve("/text.png", picture("this is no picture"));
  server.Serve("/huge.png", picture(huge));
  std::string icon = server.Url("/icon.png"), shot = server.Url("/shot.png");
  server.ServeFixed("/normal", 200,
                    List(Game("Harbor Hauler", icon, shot) + Game("Night Valet", icon, shot)));
  server.ServeFixed("/gap", 200,
                    List(Game("Harbor Hauler", icon, shot) + Game("Night Valet", icon, shot, "GameRatting") +
                         Game("Ferry Frenzy", icon, shot)));
  server.ServeFixed("/not-xml", 200, "<MoreGames><Android><Game>");
  server.ServeFixed("/missing", 404, "gone");
  server.ServeFixed("/not-a-picture", 200, List(Game("Harbor Hauler", server.Url("/text.png"), shot)));
  server.ServeFixed("/huge-picture", 200, List(Game("Harbor Hauler", server.Url("/huge.png"), shot)));

  struct Case {
    const char* path;
    int games;        // ElementLength
    int read;         // count: games read in full
    bool ready;       // IsReady with game 0 picked
    int iconWidth;    // of game 0's icon; 0: none arrived
    int pictureHits;  // picture requests the server saw
    const char* log;  // a line that says what happened
  };
  Case cases[] = {
      {"/normal", 2, 2, true, MoreGameData::kIconSide, 4, "Count = 1"},
      {"/gap", 3, 1, false, 0, 0, "game 1 has no GameRatting"},
      {"/not-xml", 0, 0, false, 0, 0, "not a well-formed document"},
      {"/missing", 0, 0, false, 0, 0, "could not be downloaded"},
      {"/not-a-picture", 1, 1, true, 1, 2, "not a PNG or JPEG picture"},
      {"/huge-picture", 1, 1, true, 1, 2, "Image width exceeds user limit"},
  };
  // Pictures are decoded on a worker, or by the main loop where a build has no threads.
  for (bool onThread : {true, false})
    for (auto& c : cases) {
      pictureHits = 0;
      Engine engine;
      engine.AddSystem<WebRequests>();
      engine.AddSystem<PictureDecodes>(5.0, onThread);
      LogCapture log;
      auto* catalogue = GameObject::Create("MoreGameData")->AddComponent<MoreGameData>();
      catalogue->URL = server.Url(c.path);
      SCOPED_TRACE(std::string(c.path) + (onThread ? " on a thread" : " on the main loop"));
      ASSERT_TRUE(SettleDownloads(engine));
      EXPECT_EQ(catalogue->ElementLength, c.games);
      EXPECT_EQ(catalogue->count, c.read);
      EXPECT_EQ(catalogue->IsReady(), c.ready);
      EXPECT_EQ(pictureHits.load(), c.pictureHits);
      int width = c.games && catalogue->Icons[0] ? catalogue->Icons[0]->width : 0;
      EXPECT_EQ(width, c.iconWidth);
      EXPECT_TRUE(log.Contains(c.log));
      MoreGameData::Instance = nullptr;
    }
}

TEST(MoreGameDataCatalogueTest, AGapKeepsTheTextsReadBeforeIt) {
  Log::SetQuiet(true);
  cs::test::LocalHttpServer server;
  server.ServeFixed("/gap", 200,
                    List(Game("Harbor Hauler", "i0", "s0") + Game("Night Valet", "i1", "s1", "GameRatting") +
                         Game("Ferry Frenzy", "i2", "s2")));
  Engine engine;
  engine.AddSystem<WebRequests>();
  auto* catalogue = GameObject::Create("MoreGameData")->AddComponent<MoreGameData>();
  catalogue->URL = server.Url("/gap");
  ASSERT_TRUE(SettleDownloads(engine));
  EXPECT_EQ(catalogue->AccountTitle, "Curbside Team");
  EXPECT_EQ(catalogue->GameName, (std::vector<std::string>{"Harbor Hauler", "", ""}));
  // The game with the gap keeps what comes before the rating in reading order.
  EXPECT_EQ(catalogue->GameScreenshot, (std::vector<std::string>{"s0", "s1", ""}));
  EXPECT_EQ(catalogue->PlayStoreLink[1], "https://store.test/Night Valet");
  // Game 1 lacks its rating, and game 2 was not read at all, yet both keep an empty place, so the
  // lists stay parallel and one index fits them all.
  EXPECT_EQ(catalogue->RattingNum, (std::vector<std::string>{"4.5", "", ""}));
  MoreGameData::Instance = nullptr;
}

// A list far longer than any publisher's, with pictures that together would take gigabytes once
// decoded: the catalogue keeps the first hundred games, holds at most four connections at once,
// keeps the decoded pictures within its budget (each scaled to the size it is shown at), and
// writes a handful of lines about it rather than one per picture.
TEST(MoreGameDataCatalogueTest, LongListsStayWithinTheirBounds) {
  Log::SetQuiet(true);
  cs::test::LocalHttpServer server;
  std::atomic<int> open{0}, mostOpen{0}, hits{0};
  std::string png = game::test::SomePng();
  server.Serve("/p.png", [&](cs::test::LocalHttpServer::Connection& c) {
    int now = ++open;
    // Raises the maximum to now unless another handler has stored more. A failed exchange reloads
    // seen, so the comparison is made again with the fresh value.
    for (int seen = mostOpen; now > seen && !mostOpen.compare_exchange_weak(seen, now);) {
    }
    ++hits;
    // Holds the connection open for a moment; instant answers might never overlap, and the limit
    // would go untested.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    c.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(png.size()) + "\r\n\r\n" + png);
    --open;
  });
  server.ServeFixed("/broken.png", 404, "gone");
  std::string games;
  for (int i = 0; i < 150; ++i)
    games +=
        Game("Game " + std::to_string(i), server.Url(i % 2 ? "/broken.png" : "/p.png"), server.Url("/p.png"));
  server.ServeFixed("/long", 200, List(games));

  Engine engine;
  engine.AddSystem<WebRequests>();
  engine.AddSystem<PictureDecodes>();
  LogCapture log;
  auto* catalogue = GameObject::Create("MoreGameData")->AddComponent<MoreGameData>();
  catalogue->URL = server.Url("/long");
  // 8 MiB, small enough that the pictures of a hundred games have to compete for it.
  catalogue->pictureBudgetBytes = std::size_t(8) << 20;
  ASSERT_TRUE(SettleDownloads(engine));

  EXPECT_EQ(catalogue->ElementLength, MoreGameData::kMaxGames);
  EXPECT_EQ(catalogue->count, MoreGameData::kMaxGames);
  EXPECT_TRUE(log.Contains("names 150 games; only the first 100 are used"));
  EXPECT_EQ(hits.load(), 150);  // 50 icons and 100 screenshots; the other 50 icons are missing
  EXPECT_LE(mostOpen.load(), int(WebRequests::kMaxRunning));
  std::size_t kept = 0;
  for (auto* pictures : {&catalogue->Icons, &catalogue->ScreenShots_Saved})
    for (auto& p : *pictures) {
      // Missing pictures and those beyond the budget must have been replaced by blanks, not left
      // null.
      ASSERT_NE(p, nullptr);
      EXPECT_LE(std::max(p->width, p->height), MoreGameData::kScreenshotSide);
      kept += p->pixels.size();
    }
  // The extra allows for 200 pictures, two for each of 100 games, at 4 bytes for one blank pixel:
  // 800 bytes.
  EXPECT_LE(kept, catalogue->pictureBudgetBytes + 200 * 4);  // the blank ones are 1 x 1
  // Keeps the limit from being met by dropping nearly everything: more than 4 MiB must really be
  // in use.
  EXPECT_GT(kept, catalogue->pictureBudgetBytes / 2);
  int pictureLines = 0;
  for (auto& line : log.Lines()) pictureLines += line.find("picture") != std::string::npos;
  EXPECT_EQ(pictureLines, 2) << "the first failure and the summary";
  EXPECT_TRUE(log.Contains("pictures were not used; the first: picture icon of game 1"));
  MoreGameData::Instance = nullptr;
}

class MoreGameDataTest : public CrossPromoFixture {};

TEST_F(MoreGameDataTest, SecondCatalogueIsDestroyedAndTheFirstKeepsItsData) {
  auto* first = HandFilledCatalogue({"Harbor Hauler"});
  // Held by a Ref, which turns false when the object is destroyed in the step below.
  Ref<MoreGameData> second = GameObject::Create("MoreGameData")->AddComponent<MoreGameData>();
  engine.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(MoreGameData::Instance, first);
  EXPECT_EQ(first->GameName.size(), 1u);
}

TEST(MoreGameDataNameTest, MatchCountsPositionByPosition) {
  struct Case {
    const char* game;
    int matches;
  };
  // Equal characters at equal positions are counted, case included, up to the end of the shorter
  // name. A mismatch does not stop the count: with just the first letter wrong, the other 11 still
  // match.
  for (Case c : {Case{"ABCDEFGHIJKX", 11}, Case{"ABCDEFGHIJXX", 10}, Case{"ABCDEFGHIJKLMN", 12},
                 Case{"XBCDEFGHIJKL", 11}, Case{"abcdefghijkl", 0}, Case{"", 0}, Case{"ABC", 3}})
    EXPECT_EQ(MoreGameData::NameMatchCount(c.game, "ABCDEFGHIJKL"), c.matches) << c.game;
}

// A name that matches the product at 11 positions or more is this app: skipped while retries remain.
TEST_F(MoreGameDataTest, PickSkipsTheRunningApp) {
  struct Case {
    const char* candidate;
    bool skipped;
  };
  for (Case c : {Case{"ABCDEFGHIJKX", true}, Case{"ABCDEFGHIJXX", false}, Case{"ABCDEFGHIJKLMN", true},
                 Case{"XBCDEFGHIJKL", true}}) {
    auto* catalogue = HandFilledCatalogue({c.candidate, "Zebra Parking"});
    catalogue->productName = "ABCDEFGHIJKL";
    int candidatePicks = 0;
    // Forty fixed seeds make the random picks repeatable and varied enough for both games to come
    // up.
    for (int i = 0; i < 40; ++i) {
      Random::Seed(std::uint32_t(i));
      catalogue->SetGameIndex();
      candidatePicks += catalogue->gameIndex == 0;
      if (!c.skipped) {
        // No retry was spent, so the first pick was accepted, whichever game it was.
        EXPECT_EQ(catalogue->gameRandomCount, 0) << c.candidate;
      }
    }
    if (c.skipped) {
      EXPECT_EQ(candidatePicks, 0) << c.candidate;
    } else {
      EXPECT_GT(candidatePicks, 0) << c.candidate;
    }
    // Destroyed and stepped away before the next case, whose catalogue would otherwise be the
    // second one and be removed itself.
    engine.Destroy(&catalogue->gameObject());
    engine.Step();
  }
}

TEST_F(MoreGameDataTest, ListOfOnlyTheAppKeepsTheThirtyFirstPick) {
  auto* catalogue = HandFilledCatalogue({"ABCDEFGHIJKL"});
  catalogue->productName = "ABCDEFGHIJKL";
  catalogue->SetGameIndex();
  // With one game in the list each pick is the app itself, so the 30 retries run out and the last
  // pick stands. The limit is what ends the search.
  EXPECT_EQ(catalogue->gameRandomCount, 30);  // 31 picks
  EXPECT_EQ(catalogue->gameIndex, 0);
  EXPECT_TRUE(catalogue->IsReady());
}

// "Curbside" has 8 characters, so 11 equal ones can never be reached: the whole name is enough.
TEST_F(MoreGameDataTest, ShortProductNameStillKeepsTheAppOut) {
  struct Case {
    const char* name;
    bool skipped;
  };
  // "Curbside Parking" matches at 8 positions, the whole product name, and is skipped. "Curbsidx"
  // reaches 7 and "Curb" 4, so both are accepted.
  for (Case c : {Case{"Curbside", true}, Case{"Curbside Parking", true}, Case{"Curbsidx", false},
                 Case{"Curb", false}}) {
    auto* catalogue = HandFilledCatalogue({c.name});
    catalogue->SetGameIndex();
    // The list has one game, so a skip cannot show in the index; it shows as 30 used retries.
    EXPECT_EQ(catalogue->gameRandomCount, c.skipped ? 30 : 0) << c.name;
    engine.Destroy(&catalogue->gameObject());
    engine.Step();
  }
}

TEST_F(MoreGameDataTest, EmptyListPicksNothing) {
  auto* catalogue = HandFilledCatalogue({});
  catalogue->SetGameIndex();
  EXPECT_FALSE(catalogue->IsReady());
  // Asking for the data without a picked game gives empty texts instead of reading past the lists.
  EXPECT_EQ(catalogue->LoadingData().title, "");
}

TEST(MoreGameDataRatingTest, RatingTextBecomesAFractionOfFiveStars) {
  Log::SetQuiet(true);
  struct Case {
    const char* text;
    float value;
  };
  // A rating from 0 to 5 is divided by 5, so 2.25 gives 0.45.
  for (Case c : {Case{"4.5", 0.9f}, Case{"5", 1.0f}, Case{"0", 0.0f}, Case{"2.25", 0.45f},
                 // Not a rating: the stars stay full.
                 Case{"4,5", 1.0f}, Case{"", 1.0f}, Case{"nan", 1.0f}, Case{"7", 1.0f}, Case{"-1", 1.0f},
                 Case{"4.5 stars", 1.0f}})
    EXPECT_FLOAT_EQ(MoreGameData::RateValue(c.text), c.value) << c.text;
}

TEST_F(MoreGameDataTest, LoadingDataDescribesThePickedGame) {
  auto* catalogue = HandFilledCatalogue({"Harbor Hauler", "Night Valet"});
  catalogue->RattingNum[1] = "5";
  // Picked by hand, so the test does not depend on the random choice.
  catalogue->gameIndex = 1;
  auto data = catalogue->LoadingData();
  EXPECT_EQ(data.account, "Curbside Team");
  EXPECT_EQ(data.title, "Night Valet");
  EXPECT_EQ(data.downnloadLink, "https://store.test/1");
  EXPECT_FLOAT_EQ(data.rateValue, 1.0f);
  ASSERT_NE(data.icon, nullptr);
  // The icon handed out has its pivot at the corner and the same pixels as the stored one.
  EXPECT_EQ(data.icon->pivot, glm::vec2(0.0f));
  EXPECT_EQ(data.icon->pixels, catalogue->Icons[1]->pixels);
  EXPECT_EQ(data.splash->width, 16);
}

// The overlays go on the ad manager's canvas, one of each at most, never a banner over the
// full-screen promotion.
TEST_F(MoreGameDataTest, OverlaysFollowTheirFlagsAndTheAdCanvas) {
  auto* catalogue = HandFilledCatalogue({"Harbor Hauler"});
  auto named = [](const char* name) {
    return [name](GameObject* parent) { return GameObject::Create(name, parent); };
  };
  catalogue->InterstitialTop = named("InterstitialTop");
  catalogue->InterstitialBottom = named("InterstitialBottom");
  catalogue->BannerTop = named("BannerTop");
  catalogue->BannerBottom = named("BannerBottom");

  catalogue->ShowMoreGamesInterstitial();  // no ad manager: asked for, nothing shown
  EXPECT_TRUE(catalogue->IsIntertitial);
  EXPECT_FALSE(catalogue->tempInterstitial);
  // Withdraws the request before the ad manager exists, so the next part starts clean.
  catalogue->HideMoreGamesInterstitial();

  // The manager's object stays inactive, so only its canvas is in play.
  auto* adsObject = GameObject::Create("Ads");
  adsObject->SetActive(false);
  AdsManager::Instance = adsObject->AddComponent<AdsManager>();
  AdsManager::Instance->SetCanvas(canvas);

  catalogue->ShowMoreGamesInterstitial();
  ASSERT_TRUE(catalogue->tempInterstitial);
  EXPECT_EQ(catalogue->tempInterstitial->name(), "InterstitialBottom");
  EXPECT_EQ(catalogue->tempInterstitial->parent(), canvas);
  catalogue->ShowMoreGamesBanner();
  // The banner was asked for while the promotion is up, so it must not appear.
  EXPECT_FALSE(catalogue->tempBanner);
  catalogue->HideMoreGamesInterstitial();
  // The overlay leaves the canvas in the frame after it is hidden, so the child is looked for
  // after a step.
  engine.Step();
  EXPECT_EQ(canvas->Child("InterstitialBottom"), nullptr);

  // Takes back the banner request made above, so the next call is a new one.
  catalogue->HideMoreGamesBanner();
  catalogue->ShowMoreGamesBanner();
  ASSERT_TRUE(catalogue->tempBanner);
  catalogue->ShowMoreGamesBanner();  // already shown
  engine.Step();
  // One child: the promotion is gone and the second request added no second banner.
  EXPECT_EQ(canvas->children().size(), 1u);
  catalogue->HideMoreGamesBanner();

  // The canvas is now the manager's own object. That is the one thing changed, and it switches the
  // choice from the bottom layout to the top one.
  AdsManager::Instance->SetCanvas(adsObject);  // the manager's own canvas takes the top layouts
  catalogue->ShowMoreGamesInterstitial();
  ASSERT_TRUE(catalogue->tempInterstitial);
  EXPECT_EQ(catalogue->tempInterstitial->name(), "InterstitialTop");
  // The fixture clears just the catalogue's Instance, so this one is cleared here, before its
  // object goes with the engine.
  AdsManager::Instance = nullptr;
}

}  // namespace
