// The main menu panel, the level list, the settings panel and the exit dialog of the menu scene.
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/common/BannerClearance.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
#include "game/menus/LevelBtnController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/OptionsUIController.h"
#include "game/menus/PolicyPopUp.h"
#include "game/menus/PolicyUI.h"
#include "game/scenery/EnergySystem.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiKit.h"
#include "game/services/ServicesPrefabs.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {
using namespace ui;
using cs::GameObject;

namespace {

constexpr int kLevels = Constants::kLevelCount;
constexpr glm::vec4 kDimStar{0.2f, 0.22f, 0.3f, 1.0f};

// Places an element that its builder sized: `anchor` is also its pivot, so it sits `position`
// in from that point of the parent.
void Put(GameObject* element, glm::vec2 anchor, glm::vec2 position, float scale = 1.0f) {
  auto* rt = element->GetComponent<cs::RectTransform>();
  // With both anchors on one point the element keeps its own size when the parent is resized. For
  // example, the left anchor with {30, 80} puts the element's left middle 30 in from the parent's
  // left edge and 80 above its centre line.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = position;
  element->transform().localScale = glm::vec3(scale, scale, 1.0f);
}

// The privacy notice shown over the menu until the player agrees.
GameObject* BuildPolicyNotice(GameObject* parent, const WebAddresses& addresses) {
  GameObject* card = nullptr;
  GameObject* notice = ModalPanel("PolicyNotice", parent, {760, 360}, &card);
  notice->SetActive(true);
  Label("Heading", card, {kTopCenter, kTopCenter, {0, -30}, {700, 60}}, "PRIVACY POLICY", 40, kYellow);
  Label("Details", card, {kCenter, kCenter, {0, 20}, {680, 140}},
        "WE KEEP YOUR PROGRESS ON THIS DEVICE. PLEASE READ AND ACCEPT OUR PRIVACY POLICY.", 26, kWhite);
  cs::Ref<GameObject> self = notice;
  MakeButton("ReadButton", card, {kBottomCenter, kBottomCenter, {-170, 30}, {280, 70}}, "READ", kBlue,
             [url = addresses.privacyPolicy] { cs::Application::OpenURL(url); });
  MainButton(MakeButton("AgreeButton", card, {kBottomCenter, kBottomCenter, {170, 30}, {280, 70}}, "I AGREE",
                        kGreen, [self] {
                          cs::PlayerPrefs::SetFloat("PolicyAgreed", 1.0f);
                          if (auto* n = self.get()) cs::Engine::Current().Destroy(n);
                        }));
  // Upright, the card narrows and its buttons stack.
  Relayout(notice, CanvasFit::Layout::Portrait,
           {
               {"Card", {kCenter, kCenter, {0, 0}, {490, 520}}},
               {"Card/Heading", {kTopCenter, kTopCenter, {0, -30}, {450, 60}}},
               {"Card/Details", {kTopCenter, kTopCenter, {0, -100}, {430, 170}}},
               {"Card/ReadButton", {kBottomCenter, kBottomCenter, {0, 24}, {400, 80}}},
               {"Card/AgreeButton", {kBottomCenter, kBottomCenter, {0, 120}, {400, 80}}},
           });
  return notice;
}

// The settings on a phone. On its side, the seven rows take the card's height, a little closer and
// a thumb high, with the title, the text size and the card's buttons in a column on the right.
// Upright, a row whose caption is long takes two lines, the volume under its caption; the card's
// buttons take the bottom.

void PlaceSettingsOnPhones(GameObject* panel) {
  using Layout = CanvasFit::Layout;
  auto at = [](float x, float y, float w, float h, int font = 0) {
    return CanvasFit::Placement{kTopLeft, kTopLeft, {x, -y}, {w, h}, font};
  };
  auto right = [](float x, float y, float w, float h) {
    return CanvasFit::Placement{kTopRight, kTopRight, {-x, -y}, {w, h}};
  };
  // A volume: the step down, the level and the step up, ending at `end`.
  auto volume = [&](GameObject* card, Layout layout, const std::string& name, float end, float y,
                    float high) {
    Relayout(card, layout,
             {
                 {(name + "Down").c_str(), at(end - 218, y, high, high)},
                 {name.c_str(), at(end - 152, y, 84, high)},
                 {(name + "Up").c_str(), at(end - high, y, high, high)},
             });
  };
  GameObject* card = panel->FindPath("Card");
  {
    const Layout l = Layout::Phone;
    // Seven rows of 60 units (45 pixels on a phone 390 high) in the left column, the language in
    // the right one, so the card stands whole under the banner along the top.
    constexpr float kRow = 60.0f;
    auto row = [](int r) { return 8.0f + 64.0f * static_cast<float>(r); };
    constexpr float kEnd = 704.0f;  // the switches' right edge; the column begins beyond
    Relayout(panel, l, {{"Card", {kCenter, kCenter, {0, -19}, {1040, 466}}}});
    Relayout(card, l,
             {
                 {"Title", right(20, 8, 270, 44)},
                 {"PrivacyPolicyButton", {kBottomRight, kBottomRight, {-20, 138}, {270, 60}}},
                 {"ControlsButton", {kBottomRight, kBottomRight, {-20, 72}, {270, 60}}},
                 {"BackButton", {kBottomRight, kBottomRight, {-20, 6}, {270, 60}}},
                 {"MusicToggleCaption", at(30, row(0), 300, kRow)},
                 {"MusicToggle", at(kEnd - 130, row(0), 130, kRow)},
                 {"SoundToggleCaption", at(30, row(1), 300, kRow)},
                 {"SoundToggle", at(kEnd - 130, row(1), 130, kRow)},
                 {"TiltCheckboxCaption", at(30, row(2), 250, kRow)},
                 {"TiltUnavailable", at(280, row(2), 286, kRow, 20)},
                 {"TiltCheckbox", at(kEnd - 130, row(2), 130, kRow)},
                 {"ButtonsCheckboxCaption", at(30, row(3), 520, kRow)},
                 {"ButtonsCheckbox", at(kEnd - 130, row(3), 130, kRow)},
                 {"DeadZoneCaption", at(30, row(4), 440, kRow)},
                 {"RenderScaleCaption", at(30, row(5), 440, kRow)},
                 {"SoundCaptionsToggleCaption", at(30, row(6), 440, kRow)},
                 {"SoundCaptionsToggle", at(kEnd - 130, row(6), 130, kRow)},
                 {"TextSizeCaption", at(750, 56, 270, 36)},
                 {"LanguageCaption", at(750, 160, 270, 36)},
                 {"LanguageButton", at(750, 200, 270, kRow)},
             });
    volume(card, l, "MusicVolume", kEnd - 150, row(0), kRow);
    volume(card, l, "SoundVolume", kEnd - 150, row(1), kRow);
    volume(card, l, "DeadZone", kEnd, row(4), kRow);
    volume(card, l, "RenderScale", kEnd, row(5), kRow);
    volume(card, l, "TextSize", 1020, 96, kRow);
  }
  {
    const Layout l = Layout::Portrait;
    // Twelve lines of 60 units, 45 pixels on the narrowest phone: short enough to keep clear of a
    // banner along the top.
    constexpr float kEnd = 484.0f, kPitch = 62.0f, kLine = 60.0f, kSwitch = 108.0f;
    auto line = [](int n) { return 68.0f + kPitch * static_cast<float>(n); };
    Relayout(panel, l, {{"Card", {kCenter, kCenter, {0, 0}, {504, 974}}}});
    Relayout(card, l,
             {
                 {"Title", {kTopCenter, kTopCenter, {0, -14}, {460, 48}}},
                 {"PrivacyPolicyButton", {kBottomLeft, kBottomLeft, {14, 88}, {232, 64}}},
                 {"ControlsButton", {kBottomRight, kBottomRight, {-14, 88}, {232, 64}}},
                 {"BackButton", {kBottomCenter, kBottomCenter, {0, 16}, {476, 64}}},
                 {"MusicToggleCaption", at(20, line(0), 124, kLine)},
                 {"MusicToggle", at(kEnd - kSwitch, line(0), kSwitch, kLine)},
                 {"SoundToggleCaption", at(20, line(1), 124, kLine)},
                 {"SoundToggle", at(kEnd - kSwitch, line(1), kSwitch, kLine)},
                 {"TiltCheckboxCaption", at(20, line(2), 320, kLine)},
                 {"TiltCheckbox", at(kEnd - 130, line(2), 130, kLine)},
                 {"TiltUnavailable", at(20, line(3), 464, kLine, 20)},
                 {"ButtonsCheckboxCaption", at(20, line(4), 320, kLine)},
                 {"ButtonsCheckbox", at(kEnd - 130, line(4), 130, kLine)},
                 {"DeadZoneCaption", at(20, line(5), 464, kLine)},
                 {"RenderScaleCaption", at(20, line(7), 464, kLine)},
                 {"TextSizeCaption", at(20, line(9), 240, kLine)},
                 {"LanguageCaption", at(20, line(10), 180, kLine)},
                 {"LanguageButton", at(kEnd - 280, line(10), 280, kLine)},
                 {"SoundCaptionsToggleCaption", at(20, line(11), 320, kLine)},
                 {"SoundCaptionsToggle", at(kEnd - 130, line(11), 130, kLine)},
             });
    // The sound's volumes share their switch's line, between the caption and the switch.
    volume(card, l, "MusicVolume", kEnd - kSwitch - 8, line(0), kLine);
    volume(card, l, "SoundVolume", kEnd - kSwitch - 8, line(1), kLine);
    volume(card, l, "DeadZone", kEnd, line(6), kLine);
    volume(card, l, "RenderScale", kEnd, line(8), kLine);
    volume(card, l, "TextSize", kEnd, line(9), kLine);
  }
}

}  // namespace

void BuildMainPanel(MainMenuManager& menu, GameObject* canvas, const MenuContent& content) {
  GameObject* cash = Card("CashParent", canvas, {kTopRight, kTopRight, {-30, -24}, {260, 64}}, kCard, 32);
  Label("CoinIcon", cash, {kLeft, kLeft, {16, 0}, {40, 40}}, "$", 34, kYellow);
  menu.cashText = Label("CashText", cash, {kRight, kRight, {-20, 0}, {190, 56}}, "0", 32, kWhite,
                        cs::TextAnchor::MiddleRight);
  menu.cashParent = cash;
  GameObject* score = Card("ScoreDisplay", canvas, {kTopLeft, kTopLeft, {30, -24}, {260, 64}}, kCard, 32);
  Label("ScoreCaption", score, {kLeft, kLeft, {18, 0}, {90, 56}}, "SCORE", 22, kSoft,
        cs::TextAnchor::MiddleLeft);
  menu.scoreText = Label("ScoreText", score, {kRight, kRight, {-20, 0}, {150, 56}}, "0", 32, kWhite,
                         cs::TextAnchor::MiddleRight);

  GameObject* panel = FullScreen("MainMenuPanel", canvas);
  menu.mainMenuPanel = panel;
  // As wide as the name itself, so the F1 hint beside it keeps clear.
  Label("Title", panel, {kTopCenter, kTopCenter, {0, -110}, {680, 120}}, "CURBSIDE", 110, kYellow);
  // Outlined, so it reads on the pale sky as on the town.
  auto* subtitle = Label("Subtitle", panel, {kTopCenter, kTopCenter, {0, -208}, {680, 50}},
                         "TAXI  PARKING  CITY", 30, kWhite);
  subtitle->outline = true;
  subtitle->outlineColor = {0.05f, 0.07f, 0.13f, 0.9f};
  subtitle->effectDistance = {2.0f, -2.0f};
  MainMenuManager* m = &menu;
  MainButton(MakeButton("PlayButton", panel, {kCenter, kCenter, {0, 20}, {360, 96}}, "PLAY", kGreen,
                        [m] { m->NextFromMainMenu(true); }));
  MakeButton("SettingsButton", panel, {kCenter, kCenter, {-190, -90}, {170, 70}}, "SETTINGS", kBlue,
             [m] { m->SettingsPanel(true); });
  MakeButton("FreeCoinsButton", panel, {kCenter, kCenter, {0, -90}, {170, 70}}, "\u25B6 +800", kPurple,
             [m] { m->WatchVideo(); });
  BackButton(MakeButton("ExitButton", panel, {kCenter, kCenter, {190, -90}, {170, 70}}, "EXIT", kRed,
                        [m] { m->ExitPanel(true); }));
  MakeButton("RateUsButton", panel, {kBottomLeft, kBottomLeft, {30, 30}, {200, 60}}, "RATE US", kGrey,
             [m] { m->RateUs(); });
  MakeButton("PrivacyPolicyButton", panel, {kBottomLeft, kBottomLeft, {250, 30}, {200, 60}}, "PRIVACY", kGrey,
             [m] { m->PrivacyPolicy(); });
  MakeButton("MoreGamesButton", panel, {kBottomRight, kBottomRight, {-250, 30}, {200, 60}}, "MORE GAMES",
             kGrey, [m] { m->MoreGamesLink(); });
  MakeButton("OurStudioButton", panel, {kBottomRight, kBottomRight, {-30, 30}, {200, 60}}, "OUR STUDIO",
             kGrey, [m] { m->MoreGamesPanel(); });

  // The side columns are clear of the centre buttons: the showcase, shrunk to fit, under the
  // energy meter, the services on the right under the F1 hint.
  Put(BuildMoreGamesShowcase(panel), kLeft, {30, 80}, 0.8f);
  Put(BuildLeaderboardButton(panel), kRight, {-30, 24});
  Put(BuildAchievementsButton(panel), kRight, {-30, -66});

  GameObject* energy = Element("EnergyMeter", panel, {kTopLeft, kTopLeft, {30, -110}, {260, 50}});
  // Outlined: it sits on the bright sky of the menu world.
  Label("Caption", energy, {kTopLeft, kTopLeft, {0, 0}, {260, 20}}, "ENERGY", 18, kWhite,
        cs::TextAnchor::MiddleLeft)
      ->outline = true;
  energy->AddComponent<EnergySystem>()->filler =
      Bar("Bar", energy, {kBottomLeft, kBottomLeft, {0, 0}, {260, 22}}, "Filler", kGreen);

  auto* policy = panel->AddComponent<PolicyPopUp>();
  policy->popUpParent = canvas;
  policy->notice = [addresses = content.addresses](GameObject* parent) {
    return BuildPolicyNotice(parent, addresses);
  };

  // Outside the panel: the level list hides the panel but the car screen hides this too.
  menu.f1ForMainMenu = &MakeButton("F1ModeButton", canvas, {kTopRight, kTopRight, {-30, -104}, {260, 80}},
                                   "F1 MODE", kRed, [m] { m->F1modeButton(); })
                            ->gameObject();
  // Under the F1 button and as wide, in two lines of its own, clear of the title.
  GameObject* hint = Card("UnlockCarText", canvas, {kTopRight, kTopRight, {-30, -192}, {260, 84}}, kCard, 20);
  Caption("Label", hint, "BUY THE F1 CAR\nTO UNLOCK F1 MODE", 20, kYellow);
  hint->SetActive(false);
  menu.unlockCarText = hint;

  // On a phone on its side the title and the buttons close up under the totals, the title under
  // the banner; upright, the totals and the F1 button share the top under the banner, the buttons
  // stack from the bottom within the thumbs' reach, the main ones nearest. On a phone the top-left
  // corner stays free for the page's full-screen button.
  Relayout(canvas, CanvasFit::Layout::Phone,
           {
               {"ScoreDisplay", {kTopLeft, kTopLeft, {64, -24}, {260, 64}}},
               {"MainMenuPanel/EnergyMeter", {kTopLeft, kTopLeft, {64, -110}, {260, 50}}},
               {"MainMenuPanel/Title", {kTopCenter, kTopCenter, {0, -kPhoneBanner}, {440, 74}, 66}},
               {"MainMenuPanel/Subtitle", {kTopCenter, kTopCenter, {0, -kPhoneBanner - 72}, {440, 30}, 24}},
               {"MainMenuPanel/PlayButton", {kCenter, kCenter, {0, 60}, {340, 74}}},
               {"MainMenuPanel/SettingsButton", {kCenter, kCenter, {-190, -20}, {170, 64}}},
               {"MainMenuPanel/FreeCoinsButton", {kCenter, kCenter, {0, -20}, {170, 64}}},
               {"MainMenuPanel/ExitButton", {kCenter, kCenter, {190, -20}, {170, 64}}},
               {"MainMenuPanel/LeaderboardButton", {kRight, kRight, {-30, -40}, {240, 72}}},
               {"MainMenuPanel/AchievementsButton", {kRight, kRight, {-30, -124}, {240, 72}}},
               {"MainMenuPanel/MoreGamesShowcase", {kLeft, kLeft, {30, -20}, {440, 150}}},
           });
  const float top = kUprightBanner;
  Relayout(
      canvas, CanvasFit::Layout::Portrait,
      {
          {"ScoreDisplay", {kTopLeft, kTopLeft, {14, -top}, {240, 64}}},
          {"CashParent", {kTopRight, kTopRight, {-14, -top}, {240, 64}}},
          {"MainMenuPanel/EnergyMeter", {kTopLeft, kTopLeft, {14, -top - 78}, {240, 50}}},
          {"MainMenuPanel/EnergyMeter/Caption", {kTopLeft, kTopLeft, {0, 0}, {240, 20}}},
          {"MainMenuPanel/EnergyMeter/Bar", {kBottomLeft, kBottomLeft, {0, 0}, {240, 22}}},
          {"F1ModeButton", {kTopRight, kTopRight, {-14, -top - 76}, {240, 76}}},
          {"UnlockCarText", {kTopRight, kTopRight, {-14, -top - 160}, {240, 84}}},
          {"MainMenuPanel/Title", {kTopCenter, kTopCenter, {0, -top - 252}, {500, 90}, 80}},
          {"MainMenuPanel/Subtitle", {kTopCenter, kTopCenter, {0, -top - 340}, {500, 40}, 26}},
          {"MainMenuPanel/MoreGamesShowcase", {kTopCenter, kTopCenter, {0, -top - 388}, {440, 150}, 0, 0.8f}},
          {"MainMenuPanel/PlayButton", {kBottomCenter, kBottomCenter, {0, 418}, {380, 90}}},
          {"MainMenuPanel/SettingsButton", {kBottomCenter, kBottomCenter, {-170, 330}, {156, 72}}},
          {"MainMenuPanel/FreeCoinsButton", {kBottomCenter, kBottomCenter, {0, 330}, {156, 72}}},
          {"MainMenuPanel/ExitButton", {kBottomCenter, kBottomCenter, {170, 330}, {156, 72}}},
          {"MainMenuPanel/LeaderboardButton", {kBottomLeft, kBottomLeft, {14, 162}, {238, 68}}},
          {"MainMenuPanel/AchievementsButton", {kBottomRight, kBottomRight, {-14, 162}, {238, 68}}},
          {"MainMenuPanel/RateUsButton", {kBottomLeft, kBottomLeft, {14, 86}, {238, 64}}},
          {"MainMenuPanel/PrivacyPolicyButton", {kBottomLeft, kBottomLeft, {14, 12}, {238, 64}}},
          {"MainMenuPanel/MoreGamesButton", {kBottomRight, kBottomRight, {-14, 86}, {238, 64}}},
          {"MainMenuPanel/OurStudioButton", {kBottomRight, kBottomRight, {-14, 12}, {238, 64}}},
      });
}

void BuildLevelList(MainMenuManager& menu, GameObject* canvas, const MenuContent& content) {
  GameObject* list = FullScreen("LevelSelection", canvas);
  menu.levelSelectionParent = list;
  Label("Title", list, {kTopCenter, kTopCenter, {0, -60}, {800, 80}}, "SELECT LEVEL", 56, kYellow)
      ->gameObject()
      .AddComponent<BannerClearance>();
  MainMenuManager* m = &menu;
  // The highlight starts on the level NEXT will play; SelectLevel moves it from there.
  int selected = LevelChoice::Selected();
  for (int i = 0; i < kLevels; ++i) {
    int level = i + 1;
    glm::vec2 at{-440.0f + 220.0f * static_cast<float>(i % 5), 90.0f - 190.0f * static_cast<float>(i / 5)};
    GameObject* slot = Element("Level" + std::to_string(level), list, {kCenter, kCenter, at, {190, 160}});
    cs::Image* highlight = Fill(FullScreen("Selected", slot), kYellow, 30);
    highlight->gameObject().SetActive(level == selected);
    GameObject* face = Card("Face", slot, {kCenter, kCenter, {0, 0}, {176, 146}}, kCard, 26);
    auto* button = face->AddComponent<cs::Button>();
    button->onClick.AddListener([m, level] { m->SelectLevel(level); });
    auto* controller = face->AddComponent<LevelBtnController>();
    controller->levelNoToDisplay = level;
    controller->selectedImage = highlight;
    // Between the stars and the best time, so a larger text size does not reach either.
    controller->levelNoText = Label("Label", face, {kCenter, kCenter, {0, 0}, {170, 60}}, "", 32, kWhite);
    controller->bestTimeText =
        Label("BestTime", face, {kBottomCenter, kBottomCenter, {0, 12}, {170, 26}}, "", 18, kSoft);
    if (i < static_cast<int>(content.levels.size())) controller->limit = content.levels[i].time;
    // The best grade: gold stars laid over the row of grey ones.
    Place starsAt{kTopCenter, kTopCenter, {0, -10}, {150, 30}};
    Label("StarSlots", face, starsAt, "\u2605\u2605\u2605\u2605\u2605", 24, kDimStar,
          cs::TextAnchor::MiddleLeft);
    controller->bestStarsText =
        Label("BestStars", face, starsAt, "", 24, kYellow, cs::TextAnchor::MiddleLeft);
    // Opaque, so the padlock is not drawn over the half-hidden caption.
    GameObject* lock =
        Card("Lock", face, {kCenter, kCenter, {0, 0}, {176, 146}}, {0.07f, 0.08f, 0.12f, 1.0f}, 26);
    Card("Shackle", lock, {kCenter, kCenter, {0, 22}, {40, 40}}, kSoft, 20);
    Card("Hole", lock, {kCenter, kCenter, {0, 22}, {22, 24}}, {0.02f, 0.03f, 0.06f, 1.0f}, 11);
    Card("Body", lock, {kCenter, kCenter, {0, -8}, {64, 48}}, kSoft, 8);
    controller->lockImage = lock;
    menu.levelBtns.push_back(controller);
    // Lower and flatter rows on a phone on its side, under the F1 button; two columns of five upright,
    // under the title that keeps below the F1 button.
    const glm::vec2 phoneAt{-440.0f + 220.0f * static_cast<float>(i % 5),
                            15.0f - 124.0f * static_cast<float>(i / 5)};
    const glm::vec2 uprightAt{-122.0f + 244.0f * static_cast<float>(i % 2),
                              184.0f - 138.0f * static_cast<float>(i / 2)};
    const std::pair<CanvasFit::Layout, glm::vec2> layouts[] = {{CanvasFit::Layout::Phone, phoneAt},
                                                               {CanvasFit::Layout::Portrait, uprightAt}};
    for (const auto& [layout, slotAt] : layouts) {
      const glm::vec2 face = layout == CanvasFit::Layout::Phone ? glm::vec2(176, 110) : glm::vec2(220, 124);
      Relayout(slot, layout,
               {
                   {"", {kCenter, kCenter, slotAt, face + glm::vec2(14)}},
                   {"Face", {kCenter, kCenter, {0, 0}, face}},
                   {"Face/Lock", {kCenter, kCenter, {0, 0}, face}},
                   {"Face/BestTime", {kBottomCenter, kBottomCenter, {0, 6}, {170, 26}, 20}},
               });
    }
  }
  BackButton(MakeButton("BackButton", list, {kBottomLeft, kBottomLeft, {30, 30}, {220, 80}}, "BACK", kGrey,
                        [m] { m->BackFromLevelSelection(); }));
  MainButton(MakeButton("NextButton", list, {kBottomRight, kBottomRight, {-30, 30}, {220, 80}}, "NEXT",
                        kGreen, [m] { m->NextFromLevelSelection(true); }));
  Relayout(list, CanvasFit::Layout::Phone,
           {
               {"Title", {kTopCenter, kTopCenter, {0, -12}, {800, 70}, 50}},
               {"BackButton", {kBottomLeft, kBottomLeft, {16, 12}, {220, 76}}},
               {"NextButton", {kBottomRight, kBottomRight, {-16, 12}, {220, 76}}},
           });
  Relayout(list, CanvasFit::Layout::Portrait,
           {
               {"Title", {kTopCenter, kTopCenter, {0, -kUprightBanner - 160}, {500, 50}, 40}},
               {"BackButton", {kBottomLeft, kBottomLeft, {14, 20}, {236, 84}}},
               {"NextButton", {kBottomRight, kBottomRight, {-14, 20}, {236, 84}}},
           });
  list->SetActive(false);
}

void BuildSettingsPanel(MainMenuManager& menu, GameObject* canvas, const MenuContent& content) {
  GameObject* card = nullptr;
  GameObject* panel = ModalPanel("SettingsPanel", canvas, {800, 704}, &card);
  menu.settingsPanel = panel;
  auto* options = panel->AddComponent<OptionsUIController>();
  options->btnOn_Img = cs::Sprite::Solid(8, 8, {46, 189, 92, 255});
  options->btnOff_Img = cs::Sprite::Solid(8, 8, {92, 102, 128, 255});
  options->checkboxOn = cs::Sprite::Solid(8, 8, {255, 199, 26, 255});
  options->checkboxOff = cs::Sprite::Solid(8, 8, {40, 46, 64, 255});
  Label("Title", card, {kTopCenter, kTopCenter, {0, -20}, {600, 56}}, "SETTINGS", 44, kYellow);
  // Rows of 52 units, 60 apart, from under the title to above the buttons at the bottom.
  auto rowY = [](int n) { return -80.0f - 60.0f * static_cast<float>(n); };
  // Each toggle: its picture is the button, its caption the state in words.
  auto row = [card](const std::string& name, float y, const std::string& caption, cs::Ref<cs::Image>& image,
                    cs::Ref<cs::Text>& state, std::function<void()> onClick) {
    Label(name + "Caption", card, {kTopLeft, kTopLeft, {60, y}, {420, 52}}, caption, 30, kWhite,
          cs::TextAnchor::MiddleLeft);
    cs::Button* b =
        MakeButton(name, card, {kTopRight, kTopRight, {-60, y}, {140, 52}}, "", kWhite, std::move(onClick));
    image = b->GetComponent<cs::Image>();
    state = b->gameObject().FindPath("Label")->GetComponent<cs::Text>();
    state->fontSize = 26;
    state->outline = true;  // white words on the light pictures
    state->outlineColor = {0.0f, 0.0f, 0.0f, 0.7f};
  };
  OptionsUIController* o = options;
  row("MusicToggle", rowY(0), "MUSIC", options->music_Img, options->music_Txt, [o] { o->MusicClicked(); });
  row("SoundToggle", rowY(1), "SOUND", options->sound_Img, options->sound_Txt, [o] { o->SoundClicked(); });
  row("TiltCheckbox", rowY(2), "STEER BY TILT", options->tilt_Img, options->tilt_Txt,
      [o] { o->CheckBoxClicked("tilt"); });
  // In the column the volumes take on the rows above; the caption keeps to its left, on two lines
  // where its words need them (into the gap under the row).
  card->FindPath("TiltCheckboxCaption")->GetComponent<cs::RectTransform>()->sizeDelta = {290, 56};
  auto* noTilt = Label("TiltUnavailable", card, {kTopRight, kTopRight, {-216, rowY(2)}, {216, 52}},
                       "NO TILT SENSOR:\nTHE BUTTONS STEER", 17, kSoft, cs::TextAnchor::MiddleRight);
  options->tiltUnavailable = &noTilt->gameObject();
  row("ButtonsCheckbox", rowY(3), "STEER BY BUTTONS", options->button_Img, options->button_Txt,
      [o] { o->CheckBoxClicked("buttons"); });
  cs::FocusHint::MarkMain(&options->music_Img->gameObject());
  // Left of each switch: its volume, a step down, the level, a step up.
  auto volume = [card](const std::string& name, float y, cs::Ref<cs::Text>& level,
                       std::function<void(int)> step, float shift = 0.0f) {
    MakeButton(name + "Down", card, {kTopRight, kTopRight, {-376 + shift, y}, {52, 52}}, "-", kGrey,
               [step] { step(-1); });
    level = Label(name, card, {kTopRight, kTopRight, {-274 + shift, y}, {92, 52}}, "100%", 26, kWhite);
    MakeButton(name + "Up", card, {kTopRight, kTopRight, {-216 + shift, y}, {52, 52}}, "+", kGrey,
               [step] { step(1); });
  };
  volume("MusicVolume", rowY(0), options->musicVolume_Txt, [o](int d) { o->MusicVolumeStep(d); });
  volume("SoundVolume", rowY(1), options->soundVolume_Txt, [o](int d) { o->SoundVolumeStep(d); });
  // The rows whose control is a level alone: its caption, then the level between its steps.
  auto level = [card, volume](const std::string& name, float y, const std::string& caption,
                              cs::Ref<cs::Text>& shown, std::function<void(int)> step) {
    Label(name + "Caption", card, {kTopLeft, kTopLeft, {60, y}, {420, 52}}, caption, 30, kWhite,
          cs::TextAnchor::MiddleLeft);
    volume(name, y, shown, std::move(step), 156);
  };
  level("DeadZone", rowY(4), "STICK DEAD ZONE", options->deadZone_Txt, [o](int d) { o->DeadZoneStep(d); });
  level("RenderScale", rowY(5), "RENDER SCALE", options->renderScale_Txt,
        [o](int d) { o->RenderScaleStep(d); });
  level("TextSize", rowY(6), "TEXT SIZE", options->textSize_Txt, [o](int d) { o->TextSizeStep(d); });
  // The language, stepped through by one wide button that names it in its own words.
  Label("LanguageCaption", card, {kTopLeft, kTopLeft, {60, rowY(7)}, {360, 52}}, "LANGUAGE", 30, kWhite,
        cs::TextAnchor::MiddleLeft);
  cs::Button* language = MakeButton("LanguageButton", card, {kTopRight, kTopRight, {-60, rowY(7)}, {320, 52}},
                                    "", kGrey, [o] { o->LanguageStep(); });
  options->language_Txt = language->gameObject().FindPath("Label")->GetComponent<cs::Text>();
  options->language_Txt->fontSize = 24;
  row("SoundCaptionsToggle", rowY(8), "SOUND CAPTIONS", options->captions_Img, options->captions_Txt,
      [o] { o->SoundCaptionsClicked(); });
  GameObject* policyButton =
      Card("PrivacyPolicyButton", card, {kBottomLeft, kBottomLeft, {40, 20}, {230, 70}}, kGrey, 21);
  Caption("Label", policyButton, "PRIVACY POLICY", 23);
  auto* policy = policyButton->AddComponent<PolicyUI>();
  policy->accountName = PolicyUI::Accounts::Quillmere;
  policy->addresses = content.addresses;
  policyButton->AddComponent<cs::Button>()->onClick.AddListener([policy] { policy->PrivacyPolicyBtn(); });
  GameObject* controls = BuildControlsPanel(canvas);
  MakeButton("ControlsButton", card, {kBottomCenter, kBottomCenter, {0, 20}, {230, 70}}, "CONTROLS", kBlue,
             [controls] { controls->SetActive(true); });
  MainMenuManager* m = &menu;
  BackButton(MakeButton("BackButton", card, {kBottomRight, kBottomRight, {-40, 20}, {230, 70}}, "BACK",
                        kGreen, [m, o] {
                          m->SettingsPanel(false);
                          o->BackPressed();
                        }));
  PlaceSettingsOnPhones(panel);
}

void BuildExitDialog(MainMenuManager& menu, GameObject* canvas) {
  GameObject* card = nullptr;
  GameObject* dialog = ModalPanel("ExitPanel", canvas, {640, 320}, &card);
  menu.exitPanel = dialog;
  Label("Question", card, {kCenter, kCenter, {0, 50}, {580, 80}}, "DO YOU WANT TO QUIT?", 38, kWhite);
  MainMenuManager* m = &menu;
  MakeButton("YesButton", card, {kBottomCenter, kBottomCenter, {-140, 40}, {220, 80}}, "YES", kRed,
             [m] { m->YesExit(); });
  OnlyButton(MakeButton("NoButton", card, {kBottomCenter, kBottomCenter, {140, 40}, {220, 80}}, "NO", kGreen,
                        [m] { m->NoExit(); }));
  Relayout(dialog, CanvasFit::Layout::Portrait,
           {
               {"Card", {kCenter, kCenter, {0, 0}, {490, 340}}},
               {"Card/Question", {kCenter, kCenter, {0, 60}, {450, 110}}},
               {"Card/YesButton", {kBottomCenter, kBottomCenter, {-115, 30}, {210, 84}}},
               {"Card/NoButton", {kBottomCenter, kBottomCenter, {115, 30}, {210, 84}}},
           });
}

}  // namespace game
