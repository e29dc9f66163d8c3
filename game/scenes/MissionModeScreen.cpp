// The mission-mode screen of the menu scene: modes, the level grid with stars, the detail panel,
// the shell's buttons and its quit dialog.
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/common/UiRefs.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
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

// A closable popup made from its template each time the free-coins button opens it.
GameObject* FreeCoinsPopup(GameObject* parent) {
  GameObject* card = nullptr;
  GameObject* popup = ModalPanel("FreeCoinsPopup", parent, {620, 300}, &card);
  popup->SetActive(true);
  Label("Heading", card, {kTopCenter, kTopCenter, {0, -30}, {560, 60}}, "FREE COINS", 40, kYellow);
  Label("Details", card, {kCenter, kCenter, {0, 10}, {560, 80}},
        "WATCH A VIDEO ON THE MAIN MENU FOR 800 COINS", 24, kWhite);
  cs::Ref<GameObject> self = popup;
  MakeButton("CloseButton", card, {kBottomCenter, kBottomCenter, {0, 26}, {220, 70}}, "CLOSE", kGreen,
             [self] {
               if (auto* p = self.get()) cs::Engine::Current().Destroy(p);
             });
  return popup;
}

std::shared_ptr<const cs::Sprite> TilePicture(glm::u8vec4 rgba) {
  return cs::Sprite::Solid(118, 110, rgba);
}

// The menu's totals and F1 button sit where this screen's top bar and detail panel go.
void ShowMenuShell(MainMenuManager& menu, bool shown) {
  Show(menu.cashParent, shown);
  Show(menu.f1ForMainMenu, shown);
  if (cs::Text* score = menu.scoreText.get()) score->gameObject().parent()->SetActive(shown);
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

  GameObject* bar = Card("TopBar", screen, {kTopCenter, kTopCenter, {0, -20}, {1220, 70}}, kCard, 30);
  shell->totalCash = Label("TotalCash", bar, {kLeft, kLeft, {30, 0}, {200, 60}}, "0", 30, kYellow,
                           cs::TextAnchor::MiddleLeft);
  shell->totalScore = Label("TotalScore", bar, {kLeft, kLeft, {240, 0}, {200, 60}}, "0", 30, kWhite,
                            cs::TextAnchor::MiddleLeft);
  UIController* u = shell;
  MainMenuManager* m = &menu;
  cs::Ref<GameObject> screenRef = screen;
  auto leave = [screenRef, m] {
    SoundController::Click();
    Show(screenRef, false);
    if (auto* panel = m->mainMenuPanel.get()) panel->SetActive(true);
    ShowMenuShell(*m, true);
  };
  int placed = 0;  // from the right edge
  auto topButton = [&](const std::string& name, const std::string& caption, std::function<void()> onClick) {
    float x = -20.0f - 150.0f * static_cast<float>(placed++);
    MakeButton(name, bar, {kRight, kRight, {x, 0}, {140, 54}}, caption, kGrey, std::move(onClick));
  };
  topButton("DailyBonusButton", "BONUS", [u] { u->DailyBonusBtnClicked(); });
  topButton("FreeCoinsButton", "COINS", [u] { u->FreeCashBtnClicked(); });
  topButton("MoreGamesButton", "GAMES", [u] { u->MoreGameBtnClicked(); });
  topButton("RateUsButton", "RATE", [u] { u->RateUsBtn(); });
  topButton("SettingsButton", "SETTINGS", [u, m, leave] {
    u->SettingBtnClicked();
    leave();
    m->SettingsPanel(true);
  });

  GameObject* quitCard = nullptr;
  GameObject* quit = ModalPanel("QuitDialog", screen, {600, 300}, &quitCard);
  auto* quitter = quit->AddComponent<QuitUIController>();
  Label("Question", quitCard, {kCenter, kCenter, {0, 50}, {560, 80}}, "QUIT THE GAME?", 38, kWhite);
  cs::Ref<GameObject> quitRef = quit;
  MakeButton("YesButton", quitCard, {kBottomCenter, kBottomCenter, {-130, 36}, {210, 76}}, "YES", kRed,
             [quitter] { quitter->YesPressed(); });
  MakeButton("NoButton", quitCard, {kBottomCenter, kBottomCenter, {130, 36}, {210, 76}}, "NO", kGreen,
             [quitter, quitRef] {
               quitter->NoPressed();
               Show(quitRef, false);
             });
  topButton("ExitButton", "EXIT", [u, quitRef] {
    u->ExitBtnClicked();
    Show(quitRef, true);
  });

  GameObject* modes = Element("ModePanel", screen, {kLeft, kLeft, {30, 0}, {260, 360}});
  const char* names[] = {"EasyButton", "MediumButton", "HardButton"};
  const char* captions[] = {"EASY", "MEDIUM", "HARD"};
  glm::vec4 colors[] = {kGreen, kYellow, kRed};
  for (int i = 0; i < 3; ++i)
    MakeButton(names[i], modes,
               {kTopCenter, kTopCenter, {0, -20.0f - 110.0f * static_cast<float>(i)}, {240, 90}}, captions[i],
               colors[i], [u, i] { u->PressedMissionMode(i + 1); });

  GameObject* gridObject = Element("LevelGrid", screen, {kCenter, kCenter, {-35, -20}, {640, 460}});
  auto* grid = gridObject->AddComponent<LevelSelection>();
  auto* pop = gridObject->AddComponent<cs::TweenScale>();
  pop->from = glm::vec3(0.9f);
  pop->to = glm::vec3(1.0f);
  pop->duration = 0.25f;
  shell->missionModeAnim.push_back(pop);
  grid->LevelImgList = {TilePicture({52, 132, 235, 255}), TilePicture({46, 189, 92, 255}),
                        TilePicture({148, 84, 230, 255}), TilePicture({60, 66, 84, 255})};
  for (int i = 0; i < kTiles; ++i) {
    glm::vec2 at{-252.0f + 126.0f * static_cast<float>(i % 5), 110.0f - 220.0f * static_cast<float>(i / 5)};
    GameObject* tile =
        Element("Tile" + std::to_string(i + 1), gridObject, {kCenter, kCenter, at, {118, 110}});
    tile->AddComponent<cs::Image>();
    tile->AddComponent<cs::Button>()->onClick.AddListener([grid, i] { grid->LevelsClick(i + 1); });
    Caption("Label", tile, std::to_string(i + 1), 40);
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
                                      "HARD HAS NO HINTS", 18, kSoft)
                                    ->gameObject());

  GameObject* detail = Card("LevelDetail", screen, {kCenter, kCenter, {440, -20}, {300, 460}}, kCard, 26);
  grid->LevelUIPanel = detail;
  Label("Title", detail, {kTopCenter, kTopCenter, {0, -24}, {280, 50}}, "OBJECTIVES", 30, kYellow);
  const char* rows[] = {"REACH THE CUSTOMER", "BEAT THE CLOCK", "PARK IN THE BAY"};
  for (int r = 0; r < 3; ++r) {
    GameObject* row =
        &Label("Objective" + std::to_string(r + 1), detail,
               {kTopCenter, kTopCenter, {0, -100.0f - 60.0f * static_cast<float>(r)}, {280, 50}}, rows[r], 22,
               kWhite)
             ->gameObject();
    row->SetActive(false);
    grid->totalObjectivesList.push_back(row);
  }
  grid->playBtn = &MakeButton("PlayButton", detail, {kBottomCenter, kBottomCenter, {0, 110}, {260, 76}},
                              "PLAY", kGreen, [grid] { grid->PlayBtnClicked(); })
                       ->gameObject();
  grid->playBtn->SetActive(false);
  MakeButton("BackButton", detail, {kBottomCenter, kBottomCenter, {0, 24}, {260, 70}}, "CLOSE", kGrey,
             [grid] { grid->BackBtnClicked(); });

  MakeButton("BackButton", screen, {kBottomLeft, kBottomLeft, {30, 30}, {220, 80}}, "BACK", kGrey,
             [leave] { leave(); });

  // Last, so the pager covers the whole screen while it is open.
  GameObject* pager = BuildMoreGamesPager(screen, content.contentDir);
  pager->SetActive(false);
  shell->moreGames = pager;
  screen->SetActive(false);

  MakeButton("MissionModeButton", m->mainMenuPanel.get(), {kCenter, kCenter, {0, -180}, {360, 76}},
             "MISSIONS", kYellow, [screenRef, m] {
               SoundController::Click();
               if (auto* panel = m->mainMenuPanel.get()) panel->SetActive(false);
               ShowMenuShell(*m, false);
               Show(screenRef, true);
             });
  return screen;
}

}  // namespace game
