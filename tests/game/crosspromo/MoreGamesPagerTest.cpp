/*
 * Drives a paged horizontal scroll view through an engine stepped by hand and checks where its
 * content comes to rest. The first tests build a bare view with a chosen page count and width,
 * then resize it, drag it or leave it alone. The later ones build the full panel from a content
 * folder, so a games list passes through the loader into pages, dots and links. Layout, glides and
 * timers advance only as frames are stepped, so a test steps or settles before it reads a
 * position.
 */
#include <fstream>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
#include "game/crosspromo/MoreGamesPager.h"
#include "game/crosspromo/PagerLoader.h"
#include "tests/game/crosspromo/CrossPromoFixture.h"
#include "tests/support/TempDir.h"

using namespace cs;
using namespace game;

namespace {

class MoreGamesPagerTest : public game::test::CrossPromoFixture {
 protected:
  // A horizontal scroll view `width` wide, centred on the canvas, with `pages` pages.
  MoreGamesPager* Pager(int pages, float width) {
    auto* view = RectTransform::Create("View", canvas);
    view->sizeDelta = {width, 500.0f};
    view->gameObject().AddComponent<Image>();
    auto* content = RectTransform::Create("Content", &view->gameObject());
    // Both x anchors sit at the view's centre, so `sizeDelta.x` is the content's real width. The y
    // anchors span the view, so a `sizeDelta.y` of 0 means full height. That is why the tests
    // expect sizes such as (4000, 0).
    content->anchorMin = {0.5f, 0.0f};
    content->anchorMax = {0.5f, 1.0f};
    for (int i = 0; i < pages; ++i) RectTransform::Create("Page" + std::to_string(i), &content->gameObject());
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    auto* pager = view->gameObject().AddComponent<MoreGamesPager>();
    // Tests read sizes and positions as soon as this returns, so one frame runs first.
    engine.Step();
    return pager;
  }
  // The content moves opposite to the page it shows: a page placed at x = 500 is centred when this
  // returns -500.
  float ContentX(MoreGamesPager* pager) {
    return pager->GetComponent<ScrollRect>()->content->anchoredPosition.x;
  }
  // Drags across the canvas centre by `distance` units over `seconds`, after a first step past
  // the drag threshold.
  void Drag(float distance, double seconds) {
    glm::vec2 at{640.0f, 360.0f};
    events.PointerDown(Px(at));
    // This first step goes left whatever the sign of `distance`. A drag of 150 therefore ends 162
    // units left of the press, and one of -150 ends 138 units right of it.
    at.x -= 12.0f;
    events.PointerMove(Px(at));
    // Time passes only through the steps in the loop, so the frame count sets how long the drag
    // lasts, and the distance is shared evenly among those frames.
    int steps = int(std::lround(seconds / Engine::kHeadlessStep));
    for (int i = 0; i < steps; ++i) {
      engine.Step();
      at.x -= distance / float(steps);
      events.PointerMove(Px(at));
    }
    events.PointerUp(Px(at));
  }
  // Flips y between a canvas that counts up from the bottom and a pointer that counts down from
  // the top, on a height of 720: y = 100 becomes 620. The centre, 360, maps to itself.
  static glm::vec2 Px(glm::vec2 canvasPoint) { return {canvasPoint.x, 720.0f - canvasPoint.y}; }
  // Returns false if the glide outlasts the 3 second limit. Callers assert the result, since a
  // position read in mid-glide would mean nothing.
  bool Settle(MoreGamesPager* pager) {
    return engine.RunUntil([pager] { return !pager->gliding(); }, 3.0);
  }
};

TEST_F(MoreGamesPagerTest, FourPagesOfAThousandUnits) {
  auto* pager = Pager(4, 1000.0f);
  auto* content = pager->GetComponent<ScrollRect>()->content.get();
  EXPECT_EQ(content->sizeDelta, glm::vec2(4000.0f, 0.0f));
  std::vector<float> placed;
  for (auto& page : content->gameObject().children())
    placed.push_back(page->GetComponent<RectTransform>()->anchoredPosition.x);
  // Four pages span -2000 to 2000, so page i has its centre at -2000 + 500 + 1000 * i.
  EXPECT_EQ(placed, (std::vector<float>{-1500, -500, 500, 1500}));
  EXPECT_EQ(ContentX(pager), 1500.0f);  // page 0
  pager->LerpToPage(2);
  ASSERT_TRUE(Settle(pager));
  EXPECT_EQ(ContentX(pager), -500.0f);
  pager->LerpToPage(9);  // clamped
  ASSERT_TRUE(Settle(pager));
  EXPECT_EQ(pager->currentPage(), 3);
}

// A phone turned while the pager shows gives its view another width: the pages follow it and the
// page shown stays in the view.
TEST_F(MoreGamesPagerTest, AViewThatChangesWidthKeepsThePageShown) {
  auto* pager = Pager(4, 1000.0f);
  pager->LerpToPage(2);
  ASSERT_TRUE(Settle(pager));
  pager->GetComponent<RectTransform>()->sizeDelta.x = 500.0f;
  // One frame has to be enough here: the new layout and offset are checked without waiting for a
  // glide.
  engine.Step();
  auto* content = pager->GetComponent<ScrollRect>()->content.get();
  EXPECT_EQ(content->sizeDelta, glm::vec2(2000.0f, 0.0f));
  std::vector<float> placed;
  for (auto& page : content->gameObject().children())
    placed.push_back(page->GetComponent<RectTransform>()->anchoredPosition.x);
  EXPECT_EQ(placed, (std::vector<float>{-750, -250, 250, 750}));
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_EQ(ContentX(pager), -250.0f);
  // A glide after the resize shows that the stored targets were recomputed too. Page 3 now lies at
  // 750, where the old width had it at 1500.
  pager->LerpToPage(3);
  ASSERT_TRUE(Settle(pager));
  EXPECT_EQ(ContentX(pager), -750.0f);
}

TEST_F(MoreGamesPagerTest, OddSizesAreCutToWholeUnits) {
  auto* pager = Pager(3, 999.6f);  // 999 wide: halves of 499
  // The halves are cut as well as the width: 2997 / 2 counts as 1498, which the added 0.5 restores
  // from 1498.5. Page 0 gives -(499 - 1498) = 999, and page 2 gives -(499 - 1498 + 1998) = -999.
  EXPECT_EQ(pager->pagePositions()[0].x, -(499.0f - 2997.0f / 2 + 0.5f));
  EXPECT_EQ(pager->pagePositions()[2].x, -(499.0f - 1498.0f + 2 * 999.0f));
}

// A quick short drag is a flick of one page; a slow one, or one past a page, settles on the
// nearest page.
TEST_F(MoreGamesPagerTest, FlicksMoveOnePageAndDragsSnap) {
  struct Case {
    float distance;
    double seconds;
    int page;
  };
  // Each case starts from page 1, which leaves a neighbour on both sides. 150 in 0.2 s flicks to
  // page 2, but the same distance in 0.4 s is too slow and 80 is too short, so both fall back to
  // page 1. 1200 ends near 2.2 pages and 600 near 1.6, and both round to page 2.
  for (Case c : {Case{150, 0.2, 2}, Case{-150, 0.2, 0}, Case{150, 0.4, 1}, Case{80, 0.2, 1},
                 Case{1200, 0.2, 2}, Case{600, 0.5, 2}}) {
    auto* pager = Pager(4, 1000.0f);
    pager->LerpToPage(1);
    ASSERT_TRUE(Settle(pager));
    Drag(c.distance, c.seconds);
    ASSERT_TRUE(Settle(pager));
    EXPECT_EQ(pager->currentPage(), c.page) << c.distance << " in " << c.seconds;
    EXPECT_EQ(ContentX(pager), pager->pagePositions()[c.page].x) << c.distance << " in " << c.seconds;
    // The next view is built on the same spot of the canvas, so this one has to be gone before
    // another drag starts there.
    engine.Destroy(&pager->gameObject());
    engine.Step();
  }
}

TEST_F(MoreGamesPagerTest, LeftAloneItAdvancesAndWraps) {
  auto* pager = Pager(3, 1000.0f);
  std::vector<int> visited;
  std::vector<double> landed;
  int last = pager->currentPage();
  // The frame cap ends the loop if the pager stops advancing, and the checks below then fail
  // instead of the test hanging.
  for (int i = 0; i < 60 * 14 && visited.size() < 3; ++i) {
    engine.Step();
    if (pager->currentPage() != last) {
      last = pager->currentPage();
      visited.push_back(last);
      landed.push_back(engine.clock().time);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0}));
  ASSERT_EQ(landed.size(), 3u);
  // 3.5 s after the last landing, plus the glide.
  EXPECT_NEAR(landed[0], 3.5, 0.05);
  // The first change has no glide ahead of it. The gap to the second holds the full wait plus a
  // glide, and the upper bound leaves that glide less than a second.
  EXPECT_GT(landed[1] - landed[0], 3.5);
  EXPECT_LT(landed[1] - landed[0], 4.5);
}

// Writes a games list into `dir` with a picture for each title. Titles go into the XML unescaped,
// so they must not hold characters such as & or <. The list is sure to be complete on disk only
// once `out` closes on return.
void WriteList(const std::filesystem::path& dir, const std::vector<std::string>& titles) {
  std::ofstream out(dir / "MoreGamePager.xml");
  out << "<MoreGames><Android><Norvessa><AllGames>";
  for (auto& t : titles)
    out << "<Game><Title>" << t << "</Title><PlayStoreLink>https://store.test/" << t
        << "</PlayStoreLink></Game>";
  out << "</AllGames></Norvessa></Android></MoreGames>";
  std::filesystem::create_directories(dir / "LocalData");
  // A title with a slash is skipped because its path could leave the folder: "../config" would
  // land beside LocalData. Overwriting is allowed because a title may be listed twice, and the
  // second copy would otherwise throw.
  for (auto& t : titles)
    if (t.find('/') == std::string::npos)
      std::filesystem::copy_file(CURBSIDE_SOURCE_DIR "/content/LocalData/Night Valet.png",
                                 dir / "LocalData" / (t + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
}

TEST_F(MoreGamesPagerTest, ShippedListFillsFivePagesWithDifferentGames) {
  GameObject* panel = engine.Instantiate(
      [](GameObject* parent) { return BuildMoreGamesPager(parent, CURBSIDE_SOURCE_DIR "/content"); }, canvas);
  engine.Step();
  auto* loader = panel->GetComponent<PagerLoader>();
  auto* pager = panel->GetComponentInChildren<MoreGamesPager>();
  ASSERT_EQ(loader->Picked(), 5);
  EXPECT_EQ(pager->pageCount(), 5);
  // A set drops repeats, so a size of five proves that no game was picked twice.
  std::set<std::string> titles(loader->SelectedGameTitle.begin(), loader->SelectedGameTitle.end());
  EXPECT_EQ(titles.size(), 5u);
  for (auto* image : loader->UIImage) {
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width, 512);
  }
  pager->OpenURl();
  EXPECT_EQ(opened, std::vector<std::string>{loader->SelectedOpenURL[0]});
  pager->Disable();
  EXPECT_FALSE(panel->activeSelf());
}

// Three different titles (one listed twice): three games picked, three pages and three dots.
TEST_F(MoreGamesPagerTest, FewerThanFiveTitlesGiveThatManyPages) {
  cs::test::TempDir dir("cs-pager");
  WriteList(dir.path(), {"Alpha", "Beta", "Alpha", "Gamma"});
  GameObject* panel =
      engine.Instantiate([&](GameObject* parent) { return BuildMoreGamesPager(parent, dir.path()); }, canvas);
  engine.Step();
  auto* loader = panel->GetComponent<PagerLoader>();
  auto* pager = panel->GetComponentInChildren<MoreGamesPager>();
  EXPECT_EQ(loader->Picked(), 3);
  EXPECT_EQ(pager->pageCount(), 3);
  int dots = 0;
  // Dots are counted by their active flag, not by the number of children, so a dot that is
  // switched off does not count.
  for (auto& dot : panel->FindPath("Dots")->children()) dots += dot->activeSelf();
  EXPECT_EQ(dots, 3);
  // Page 4 is past the end and clamps to 2, the last of three pages, so the link opened below is
  // the one at index 2.
  pager->LerpToPage(4);
  ASSERT_TRUE(Settle(pager));
  pager->OpenURl();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], loader->SelectedOpenURL[2]);
}

// Whatever the number of titles, the dot of the page on show is the marked one.
TEST_F(MoreGamesPagerTest, TheCurrentPageDotIsMarkedForOneToFiveTitles) {
  const std::vector<std::string> all{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
  for (int count = 1; count <= 5; ++count) {
    SCOPED_TRACE(count);
    cs::test::TempDir dir("cs-pager");
    WriteList(dir.path(), std::vector<std::string>(all.begin(), all.begin() + count));
    GameObject* panel = engine.Instantiate(
        [&](GameObject* parent) { return BuildMoreGamesPager(parent, dir.path()); }, canvas);
    engine.Step();
    auto* pager = panel->GetComponentInChildren<MoreGamesPager>();
    ASSERT_EQ(pager->pageCount(), count);
    // Collects every active dot that carries the selected sprite. Comparing the whole list catches
    // a missing mark and a second, stale one alike.
    auto marked = [&] {
      std::vector<int> pages;
      const auto& dots = panel->FindPath("Dots")->children();
      for (int i = 0; i < int(dots.size()); ++i)
        if (dots[i]->activeSelf() && dots[i]->GetComponent<Image>()->sprite == pager->selectedPage)
          pages.push_back(i);
      return pages;
    };
    EXPECT_EQ(marked(), std::vector<int>{0});
    // With one title this asks for page 0, which is already showing, and the pager still has to
    // settle.
    pager->LerpToPage(count - 1);
    ASSERT_TRUE(Settle(pager));
    EXPECT_EQ(marked(), std::vector<int>{count - 1});
    engine.Destroy(panel);
    engine.Step();
  }
}

// Without a list no game is picked; a title that is no plain file name gets no picture.
TEST_F(MoreGamesPagerTest, BrokenListsAndTitlesGiveNoGameOrNoPicture) {
  struct Case {
    const char* what;
    std::vector<std::string> titles;
    const char* log;
    int picked;
  };
  Case cases[] = {
      {"no list", {}, "no games list", 0},
      {"a title that leaves LocalData", {"../config"}, "cannot name a picture", 1},
  };
  for (auto& c : cases) {
    cs::test::TempDir dir("cs-pager");
    // An empty `titles` means that no list file is written at all, not a list without games.
    if (!c.titles.empty()) WriteList(dir.path(), c.titles);
    // The capture must exist before the panel is built, or messages logged during the build would
    // be missed.
    LogCapture log;
    GameObject* panel = engine.Instantiate(
        [&](GameObject* parent) { return BuildMoreGamesPager(parent, dir.path()); }, canvas);
    engine.Step();
    EXPECT_TRUE(log.Contains(c.log)) << c.what;
    auto* loader = panel->GetComponent<PagerLoader>();
    EXPECT_EQ(loader->Picked(), c.picked) << c.what;
    // The title that leaves LocalData still counts as a picked game: it has no picture, yet its
    // link opens below.
    EXPECT_EQ(loader->LargeGame[0], nullptr) << c.what;
    // `opened` keeps its entries from one case to the next, so it is emptied to count only the
    // links of this case.
    opened.clear();
    panel->GetComponentInChildren<MoreGamesPager>()->OpenURl();
    EXPECT_EQ(opened.size(), std::size_t(c.picked)) << c.what;
    engine.Destroy(panel);
    engine.Step();
  }
}

}  // namespace
