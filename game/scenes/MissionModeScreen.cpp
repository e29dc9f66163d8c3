// The mission-mode screen of the menu scene: modes, the level grid with stars, the detail panel,
// the shell's buttons and its quit dialog.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/common/BannerClearance.h"
#include "game/common/UiRefs.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
#include "game/crosspromo/PagerLoader.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/QuitUIController.h"
#include "game/menus/UIController.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiKit.h"

namespace game {
using namespace ui;
using cs::GameObject;

namespace {

constexpr int kTiles = 10;
// A tile's picture and size: an open tile takes its picture's size, so a phone scales tiles instead.
constexpr glm::vec2 kTile{118.0f, 110.0f};

// A closable popup made from its template each time the free-coins button opens it.
GameObject* FreeCoinsPopup(GameObject* parent) {
  GameObject* card = nullptr;
  GameObject* popup = ModalPanel("FreeCoinsPopup", parent, {620, 300}, &card);
  popup->SetActive(true);
  Label("Heading", card, {kTopCenter, kTopCenter, {0, -30}, {560, 60}}, "FREE COINS", 40, kYellow);
  Label("Details", card, {kCenter, kCenter, {0, 10}, {560, 80}},
        "WATCH A VIDEO ON THE MAIN MENU FOR 800 COINS", 24, kWhite);
  cs::Ref<GameObject> self = popup;
  OnlyButton(MakeButton("CloseButton", card, {kBottomCenter, kBottomCenter, {0, 26}, {220, 70}}, "CLOSE",
                        kGreen, [self] {
                          if (auto* p = self.get()) cs::Engine::Current().Destroy(p);
                        }));
  Relayout(popup, CanvasFit::Layout::Portrait,
           {
               {"Card", {kCenter, kCenter, {0, 0}, {490, 340}}},
               {"Card/Heading", {kTopCenter, kTopCenter, {0, -26}, {450, 60}}},
               {"Card/Details", {kCenter, kCenter, {0, 14}, {450, 110}}},
               {"Card/CloseButton", {kBottomCenter, kBottomCenter, {0, 24}, {240, 84}}},
           });
  return popup;
}

std::shared_ptr<const cs::Sprite> TilePicture(glm::u8vec4 rgba) {
  return cs::Sprite::Solid(static_cast<int>(kTile.x), static_cast<int>(kTile.y), rgba);
}

// What a level asks of the player, in three rows.
std::vector<std::string> ObjectivesOf(const LevelData& level) {
  return {level.destination ? "DROP THE FARE AT THE CURB" : "PARK IN THE BAY",
          "WITHIN " + std::to_string(static_cast<int>(level.time)) + " SECONDS",
          "EARNS " + std::to_string(level.coinReward) + " COINS"};
}

// A padlock over a closed tile, hidden while the tile is open.
GameObject* Padlock(GameObject* tile) {
  // Opaque, so the tile's number does not show half-hidden under it.
  GameObject* lock = FullScreen("Lock", tile);
  Fill(lock, {0.24f, 0.26f, 0.33f, 1.0f}, 0);
  Card("Shackle", lock, {kCenter, kCenter, {0, 14}, {34, 34}}, kSoft, 17);
  Card("Hole", lock, {kCenter, kCenter, {0, 14}, {18, 20}}, {0.12f, 0.13f, 0.18f, 1.0f}, 9);
  Card("Body", lock, {kCenter, kCenter, {0, -10}, {54, 40}}, kSoft, 8);
  lock->SetActive(false);
  return lock;
}

// The menu's totals and F1 button sit where this screen's top bar and detail panel go.
void ShowMenuShell(MainMenuManager& menu, bool shown) {
  Show(menu.cashParent, shown);
  Show(menu.f1ForMainMenu, shown);
  if (cs::Text* score = menu.scoreText.get()) score->gameObject().parent()->SetActive(shown);
}

// The screen on a phone. On its side the bar, the modes, the grid and the detail panel close up,
// a thumb high, the grid's tiles a little narrower, the totals clear of the page's corner. Upright
// they stack: the bar with the totals
// over two rows of its buttons, the modes in a row, the grid of two rows, the detail panel under it.
void PlaceMissionModeOnPhones(GameObject* screen) {
  using Layout = CanvasFit::Layout;
  auto top = [](float x, float y, float w, float h) {
    return CanvasFit::Placement{kTopLeft, kTopLeft, {x, -y}, {w, h}};
  };
  const char* modes[] = {"EasyButton", "MediumButton", "HardButton"};
  const char* barButtons[] = {"FreeCoinsButton", "MoreGamesButton", "RateUsButton", "SettingsButton",
                              "ExitButton"};
  {
    const Layout l = Layout::Phone;
    Relayout(screen, l,
             {
                 {"TopBar", {kTopCenter, kTopCenter, {0, -kPhoneBanner}, {1100, 66}}},
                 {"TopBar/CashCaption", {kLeft, kLeft, {56, 0}, {30, 60}}},
                 {"TopBar/TotalCash", {kLeft, kLeft, {86, 0}, {130, 60}}},
                 {"TopBar/ScoreCaption", {kLeft, kLeft, {220, 0}, {100, 60}}},
                 {"TopBar/TotalScore", {kLeft, kLeft, {324, 0}, {130, 60}}},
                 {"ModePanel", top(16, 120, 236, 320)},
                 {"ModePanel/HardHint", {kBottomCenter, kBottomCenter, {0, 0}, {236, 52}}},
                 {"LevelGrid", {kCenter, kCenter, {-12, -40}, {620, 440}}},
                 {"LevelDetail", {kTopRight, kTopRight, {-16, -118}, {260, 390}}},
                 {"LevelDetail/Title", {kTopCenter, kTopCenter, {0, -12}, {240, 40}}},
                 {"LevelDetail/Caption", {kTopCenter, kTopCenter, {0, -50}, {240, 26}}},
                 {"LevelDetail/PlayButton", {kBottomCenter, kBottomCenter, {0, 82}, {240, 62}}},
                 {"LevelDetail/BackButton", {kBottomCenter, kBottomCenter, {0, 12}, {240, 62}}},
                 {"BackButton", {kBottomLeft, kBottomLeft, {16, 10}, {200, 64}}},
             });
    for (int k = 0; k < 5; ++k)
      Relayout(screen->FindPath("TopBar"), l,
               {{barButtons[k], {kRight, kRight, {-12.0f - 124.0f * static_cast<float>(k), 0}, {118, 60}}}});
    for (int i = 0; i < 3; ++i) {
      const float y = 8.0f + 88.0f * static_cast<float>(i);
      Relayout(
          screen->FindPath("ModePanel"), l,
          {
              {modes[i], {kTopCenter, kTopCenter, {0, -y}, {216, 76}}},
              {(std::string(modes[i]) + "Chosen").c_str(), {kTopCenter, kTopCenter, {0, 8 - y}, {232, 92}}},
          });
    }
    for (int r = 0; r < 3; ++r)
      Relayout(screen->FindPath("LevelDetail"), l,
               {{("Objective" + std::to_string(r + 1)).c_str(),
                 {kTopCenter, kTopCenter, {0, -78.0f - 52.0f * static_cast<float>(r)}, {240, 52}}}});
    for (int t = 0; t < kTiles; ++t)
      Relayout(screen->FindPath("LevelGrid"), l,
               {{("Tile" + std::to_string(t + 1)).c_str(),
                 {kCenter,
                  kCenter,
                  {-232.0f + 116.0f * static_cast<float>(t % 5), 110.0f - 220.0f * static_cast<float>(t / 5)},
                  kTile,
                  0,
                  110.0f / kTile.x}}});
  }
  {
    const Layout l = Layout::Portrait;
    Relayout(screen, l,
             {
                 {"TopBar", {kTopCenter, kTopCenter, {0, -kUprightBanner + 2}, {500, 204}}},
                 {"TopBar/CashCaption", top(56, 4, 30, 52)},
                 {"TopBar/TotalCash", top(86, 4, 130, 52)},
                 {"TopBar/ScoreCaption", top(220, 4, 100, 52)},
                 {"TopBar/TotalScore", top(324, 4, 170, 52)},
                 {"ModePanel", {kTopCenter, kTopCenter, {0, -304}, {500, 140}}},
                 {"ModePanel/HardHint", {kBottomCenter, kBottomCenter, {0, 0}, {500, 44}}},
                 {"LevelGrid", {kTopCenter, kTopCenter, {0, -454}, {500, 240}}},
                 {"LevelDetail", {kTopCenter, kTopCenter, {0, -704}, {500, 310}}},
                 {"LevelDetail/Title", {kTopCenter, kTopCenter, {0, -14}, {460, 44}}},
                 {"LevelDetail/Caption", {kTopCenter, kTopCenter, {0, -54}, {460, 28}}},
                 {"LevelDetail/PlayButton", {kBottomCenter, kBottomCenter, {-118, 16}, {220, 76}}},
                 {"LevelDetail/BackButton", {kBottomCenter, kBottomCenter, {118, 16}, {220, 76}}},
                 {"BackButton", {kBottomLeft, kBottomLeft, {14, 20}, {220, 84}}},
             });
    // The bar's buttons: three under the totals, two under those.
    for (int k = 0; k < 5; ++k) {
      const bool first = k < 3;
      const float w = first ? 152.0f : 234.0f;
      const float x = 8.0f + (w + 8.0f) * static_cast<float>(first ? k : k - 3);
      Relayout(screen->FindPath("TopBar"), l, {{barButtons[k], top(x, first ? 60.0f : 132.0f, w, 64)}});
    }
    for (int i = 0; i < 3; ++i) {
      const float x = 11.0f + 166.0f * static_cast<float>(i);
      Relayout(screen->FindPath("ModePanel"), l,
               {
                   {modes[i], top(x, 8, 150, 78)},
                   {(std::string(modes[i]) + "Chosen").c_str(), top(x - 8, 0, 166, 94)},
               });
    }
    for (int r = 0; r < 3; ++r)
      Relayout(screen->FindPath("LevelDetail"), l,
               {{("Objective" + std::to_string(r + 1)).c_str(),
                 {kTopCenter, kTopCenter, {0, -84.0f - 40.0f * static_cast<float>(r)}, {460, 40}}}});
    for (int t = 0; t < kTiles; ++t)
      Relayout(screen->FindPath("LevelGrid"), l,
               {{("Tile" + std::to_string(t + 1)).c_str(),
                 {kCenter,
                  kCenter,
                  {-196.0f + 98.0f * static_cast<float>(t % 5), 58.0f - 122.0f * static_cast<float>(t / 5)},
                  kTile,
                  0,
                  92.0f / kTile.x}}});
    Relayout(screen->FindPath("QuitDialog"), l,
             {
                 {"Card", {kCenter, kCenter, {0, 0}, {490, 320}}},
                 {"Card/Question", {kCenter, kCenter, {0, 56}, {450, 100}}},
                 {"Card/YesButton", {kBottomCenter, kBottomCenter, {-115, 30}, {210, 84}}},
                 {"Card/NoButton", {kBottomCenter, kBottomCenter, {115, 30}, {210, 84}}},
             });
  }
}

// The more-games pager on a phone: upright the pages take the width, their arrows, dots and the
// button under them within the thumbs' reach; on its side the pages take the height between the
// banner and the dots, the arrows at their sides. The heading and the close button keep clear of the
// banner and of the page's corner.
void PlacePagerOnPhones(GameObject* pager) {
  using Layout = CanvasFit::Layout;
  // A button and its caption, which is as large as the button.
  auto button = [pager](Layout l, const std::string& name, CanvasFit::Placement place) {
    Relayout(pager, l,
             {{name.c_str(), place}, {(name + "/Text").c_str(), {kCenter, kCenter, {0, 0}, place.size}}});
  };
  auto pages = [pager](Layout l, glm::vec2 view, glm::vec2 at) {
    Relayout(pager, l, {{"View", {kCenter, kCenter, at, view}}});
    for (int i = 0; i < PagerLoader::kPicks; ++i)
      Relayout(pager, l,
               {{("View/Content/Page" + std::to_string(i + 1)).c_str(), {kCenter, kCenter, {0, 0}, view}}});
  };
  {
    const Layout l = Layout::Portrait;
    Relayout(pager, l, {{"Heading", {kTopLeft, kTopLeft, {16, -88}, {330, 56}}}});
    button(l, "Close", {kTopRight, kTopRight, {-16, -84}, {64, 64}});
    pages(l, {500, 281}, {0, 60});
    button(l, "Prev", {kCenter, kCenter, {-180, -160}, {120, 80}});
    button(l, "Next", {kCenter, kCenter, {180, -160}, {120, 80}});
    Relayout(pager, l, {{"Dots", {kCenter, kCenter, {0, -160}, {200, 30}}}});
    button(l, "Play", {kCenter, kCenter, {0, -270}, {300, 80}});
  }
  {
    const Layout l = Layout::Phone;
    Relayout(pager, l, {{"Heading", {kTopLeft, kTopLeft, {80, -12}, {260, 56}}}});
    button(l, "Close", {kTopRight, kTopRight, {-16, -12}, {64, 64}});
    pages(l, {600, 338}, {0, -6});
    button(l, "Prev", {kCenter, kCenter, {-390, -6}, {100, 140}});
    button(l, "Next", {kCenter, kCenter, {390, -6}, {100, 140}});
    Relayout(pager, l, {{"Dots", {kCenter, kCenter, {0, -212}, {200, 30}}}});
    button(l, "Play", {kCenter, kCenter, {420, -210}, {240, 70}});
  }
}

}  // namespace

GameObject* BuildMissionMode(MainMenuManager& menu, GameObject* canvas, const MenuContent& content) {
  // The controller's object stays active so every menu visit starts it; its screen is a child.
  GameObject* root = FullScreen("MissionMode", canvas);
  auto* shell = root->AddComponent<UIController>();
  shell->addresses = content.addresses;
  shell->freeCash = FreeCoinsPopup;
  GameObject* screen = FullScreen("MissionModePanel", root);
  Fill(screen, {0.03f, 0.05f, 0.1f, 0.35f}, 0);

  // The totals on the left, each with its caption, and the shell's buttons from the right edge,
  // clear of them at every width the canvas takes.
  GameObject* bar = Card("TopBar", screen, {kTopCenter, kTopCenter, {0, -20}, {1220, 70}}, kCard, 30);
  bar->AddComponent<BannerClearance>();
  Label("CashCaption", bar, {kLeft, kLeft, {26, 0}, {30, 60}}, "$", 30, kYellow);
  shell->totalCash = Label("TotalCash", bar, {kLeft, kLeft, {60, 0}, {170, 60}}, "0", 30, kYellow,
                           cs::TextAnchor::MiddleLeft);
  Label("ScoreCaption", bar, {kLeft, kLeft, {226, 0}, {84, 60}}, "SCORE", 20, kSoft,
        cs::TextAnchor::MiddleRight);
  shell->totalScore = Label("TotalScore", bar, {kLeft, kLeft, {322, 0}, {176, 60}}, "0", 30, kWhite,
                            cs::TextAnchor::MiddleLeft);
  UIController* u = shell;
  MainMenuManager* m = &menu;
  cs::Ref<GameObject> screenRef = screen;
  auto leave = [screenRef, m] {
    Show(screenRef, false);
    if (auto* panel = m->mainMenuPanel.get()) panel->SetActive(true);
    ShowMenuShell(*m, true);
  };
  int placed = 0;  // from the right edge
  auto topButton = [&](const std::string& name, const std::string& caption, std::function<void()> onClick) {
    float x = -16.0f - 140.0f * static_cast<float>(placed++);
    MakeButton(name, bar, {kRight, kRight, {x, 0}, {130, 54}}, caption, kGrey, std::move(onClick));
  };
  // No daily-bonus button: it has nothing to give.
  topButton("FreeCoinsButton", "COINS", [u] { u->FreeCashBtnClicked(); });
  topButton("MoreGamesButton", "GAMES", [u] { u->MoreGameBtnClicked(); });
  topButton("RateUsButton", "RATE", [u] { u->RateUsBtn(); });
  // The shell's own press has the settings placement and its event; the panel then opens
  // without asking for another.
  topButton("SettingsButton", "SETTINGS", [u, m, leave] {
    u->SettingBtnClicked();
    leave();
    if (auto* panel = m->mainMenuPanel.get()) panel->SetActive(false);
    Show(m->settingsPanel, true);
  });
  // The chosen mode wears a white ring.
  GameObject* modes = Element("ModePanel", screen, {kLeft, kLeft, {30, 0}, {260, 360}});
  const char* names[] = {"EasyButton", "MediumButton", "HardButton"};
  const char* captions[] = {"EASY", "MEDIUM", "HARD"};
  glm::vec4 colors[] = {kGreen, kYellow, kRed};
  auto rings = std::make_shared<std::vector<cs::Ref<GameObject>>>();
  auto markMode = [rings] {
    for (std::size_t i = 0; i < rings->size(); ++i)
      Show((*rings)[i], static_cast<int>(i) + 1 == UIController::SelectedMissionMode);
  };
  for (int i = 0; i < 3; ++i) {
    Place at{kTopCenter, kTopCenter, {0, -20.0f - 110.0f * static_cast<float>(i)}, {240, 90}};
    Place ringAt = at;
    ringAt.size += glm::vec2(16.0f);
    ringAt.position.y += 8.0f;
    rings->push_back(Card(std::string(names[i]) + "Chosen", modes, ringAt, kWhite, 35));
    MakeButton(names[i], modes, at, captions[i], colors[i], [u, i, markMode] {
      u->PressedMissionMode(i + 1);
      markMode();
    });
  }
  markMode();

  GameObject* gridObject = Element("LevelGrid", screen, {kCenter, kCenter, {-35, -20}, {640, 460}});
  auto* grid = gridObject->AddComponent<LevelSelection>();
  auto* pop = gridObject->AddComponent<cs::TweenScale>();
  pop->from = glm::vec3(0.9f);
  pop->to = glm::vec3(1.0f);
  pop->duration = 0.25f;
  shell->missionModeAnim.push_back(pop);
  grid->LevelImgList = {TilePicture({52, 132, 235, 255}), TilePicture({46, 189, 92, 255}),
                        TilePicture({148, 84, 230, 255}), TilePicture({60, 66, 84, 255})};

  // Hidden until a tile is chosen; then it lists that level's objectives.
  GameObject* detail = Card("LevelDetail", screen, {kCenter, kCenter, {440, -20}, {300, 460}}, kCard, 26);
  grid->LevelUIPanel = detail;
  grid->objectivesHeading =
      Label("Title", detail, {kTopCenter, kTopCenter, {0, -24}, {280, 50}}, "", 30, kYellow);
  Label("Caption", detail, {kTopCenter, kTopCenter, {0, -66}, {280, 30}}, "OBJECTIVES", 20, kSoft);
  for (int r = 0; r < 3; ++r) {
    auto* row = Label("Objective" + std::to_string(r + 1), detail,
                      {kTopCenter, kTopCenter, {0, -104.0f - 56.0f * static_cast<float>(r)}, {280, 50}}, "",
                      22, kWhite);
    row->gameObject().SetActive(false);
    grid->totalObjectivesList.push_back(&row->gameObject());
  }
  for (const LevelData& level : content.levels) {
    grid->levelObjectives.push_back(ObjectivesOf(level));
    grid->levelTimes.push_back(level.time);
  }
  cs::Ref<GameObject> detailRef = detail;
  // PLAY starts the chosen level in the chosen mode; hidden until a tile is chosen.
  cs::Button* play = MakeButton("PlayButton", detail, {kBottomCenter, kBottomCenter, {0, 104}, {260, 70}},
                                "PLAY", kGreen, [grid, screen] {
                                  screen->SetActive(false);  // the loading screen lies under this one
                                  grid->PlayBtnClicked();
                                });
  MainButton(play);
  grid->playBtn = &play->gameObject();
  play->gameObject().SetActive(false);
  if (auto* cars = menu.carSelectionUI ? menu.carSelectionUI->GetComponent<CarSelectionUI>() : nullptr)
    grid->loadingScreen = cars->loadingScreen;
  // Made before the screen's back button, so Esc closes the open panel first.
  BackButton(MakeButton("BackButton", detail, {kBottomCenter, kBottomCenter, {0, 24}, {260, 70}}, "CLOSE",
                        kGrey, [grid, detailRef] {
                          grid->BackBtnClicked();
                          Show(detailRef, false);
                        }));
  detail->SetActive(false);

  for (int i = 0; i < kTiles; ++i) {
    glm::vec2 at{-252.0f + 126.0f * static_cast<float>(i % 5), 110.0f - 220.0f * static_cast<float>(i / 5)};
    GameObject* tile = Element("Tile" + std::to_string(i + 1), gridObject, {kCenter, kCenter, at, kTile});
    tile->AddComponent<cs::Image>();
    tile->AddComponent<cs::Button>()->onClick.AddListener([grid, i, detailRef] {
      grid->LevelsClick(i + 1);
      Show(detailRef, true);
    });
    Caption("Label", tile, std::to_string(i + 1), 40);
    grid->lockImages.push_back(Padlock(tile));
    LevelSelection::Stars stars{"Level " + std::to_string(i + 1), {}};
    for (int s = 0; s < 3; ++s)
      stars.totalStar[s] =
          Card("Star" + std::to_string(s + 1), tile,
               {kBottomCenter, kBottomCenter, {-30.0f + 30.0f * static_cast<float>(s), -14}, {24, 24}},
               kYellow, 12);
    grid->levelwiseStars.push_back(stars);
    grid->levelList.push_back(tile);
  }
  grid->Mylevelarray.push_back(&Label("HardHint", modes, {kBottomCenter, kBottomCenter, {0, 0}, {260, 40}},
                                      "HARD HAS NO HINTS", 20, kWhite)
                                    ->gameObject());

  BackButton(MakeButton("BackButton", screen, {kBottomLeft, kBottomLeft, {30, 30}, {220, 80}}, "BACK", kGrey,
                        [leave] {
                          SoundController::Click();
                          leave();
                        }));

  // The pager covers the whole screen while it is open; the quit dialog lies above everything.
  GameObject* pager = BuildMoreGamesPager(screen, content.contentDir);
  PlacePagerOnPhones(pager);
  pager->SetActive(false);
  shell->moreGames = pager;

  GameObject* quitCard = nullptr;
  GameObject* quit = ModalPanel("QuitDialog", screen, {600, 300}, &quitCard);
  auto* quitter = quit->AddComponent<QuitUIController>();
  Label("Question", quitCard, {kCenter, kCenter, {0, 50}, {560, 80}}, "QUIT THE GAME?", 38, kWhite);
  cs::Ref<GameObject> quitRef = quit;
  MakeButton("YesButton", quitCard, {kBottomCenter, kBottomCenter, {-130, 36}, {210, 76}}, "YES", kRed,
             [quitter] { quitter->YesPressed(); });
  OnlyButton(MakeButton("NoButton", quitCard, {kBottomCenter, kBottomCenter, {130, 36}, {210, 76}}, "NO",
                        kGreen, [quitter, quitRef] {
                          quitter->NoPressed();
                          Show(quitRef, false);
                        }));
  topButton("ExitButton", "EXIT", [u, quitRef] {
    u->ExitBtnClicked();
    Show(quitRef, true);
  });
  screen->SetActive(false);

  MakeButton("MissionModeButton", m->mainMenuPanel.get(), {kCenter, kCenter, {0, -180}, {360, 76}},
             "MISSIONS", kYellow, [screenRef, m, u] {
               SoundController::Click();
               // The totals may have changed since the screen was last open (a coin video, a purchase).
               u->UpdateTotalCashUI();
               u->TotalScoreUIUpdate();
               if (auto* panel = m->mainMenuPanel.get()) panel->SetActive(false);
               ShowMenuShell(*m, false);
               Show(screenRef, true);
             });
  PlaceMissionModeOnPhones(screen);
  // Placed with the main menu's other buttons (see BuildMainPanel).
  Relayout(m->mainMenuPanel.get(), CanvasFit::Layout::Phone,
           {{"MissionModeButton", {kCenter, kCenter, {0, -98}, {360, 68}}}});
  Relayout(m->mainMenuPanel.get(), CanvasFit::Layout::Portrait,
           {{"MissionModeButton", {kBottomCenter, kBottomCenter, {0, 244}, {380, 72}}}});
  return screen;
}

}  // namespace game
