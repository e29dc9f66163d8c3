#include "game/scenes/GameplayInterface.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/DrivingButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/BannerClearance.h"
#include "game/crosspromo/LoadingPromotion.h"
#include "game/gameplay_ui/CanvasFit.h"
#include "game/gameplay_ui/CardFit.h"
#include "game/gameplay_ui/GameOverUI.h"
#include "game/gameplay_ui/GameplayKeys.h"
#include "game/gameplay_ui/GradeGoals.h"
#include "game/gameplay_ui/HudFreeArea.h"
#include "game/gameplay_ui/HudLayout.h"
#include "game/gameplay_ui/LevelCompleteUI.h"
#include "game/gameplay_ui/SoundCaptions.h"
#include "game/gameplay_ui/Speedometer.h"
#include "game/gameplay_ui/TouchControls.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/scenes/ShowInterface.h"
#include "game/scenes/UiKit.h"
#include "game/services/ServicesPrefabs.h"

namespace game {
using cs::Button;
using cs::GameObject;
using cs::Image;
using cs::RectTransform;
using cs::Text;
using cs::TextAnchor;

namespace {
using namespace ui;

// The heads-up cards let more of the road show through than the panels do.
const glm::vec4 kHudCard{0.07f, 0.09f, 0.16f, 0.72f};
const glm::vec4 kDarkGlyph{0.2f, 0.22f, 0.3f, 1.0f};

// A pedal or steering button: holds its driving input while pressed, like the keys do. The button
// itself is an unseen hit area; its face is drawn only once the player uses the screen.
void AddDrivingButton(const std::string& name, GameObject* parent, const Place& place,
                      const std::string& caption, cs::DrivingInput input, TouchControls& touch,
                      int fontSize = 0) {
  GameObject* object = Element(name, parent, place);
  Fill(object, glm::vec4(0.0f), 0.0f);
  object->AddComponent<cs::DrivingButton>()->input = input;
  GameObject* face = Card("Face", object, {kCenter, kCenter, {0.0f, 0.0f}, place.size}, kHudCard, 0.0f);
  auto* faceRect = face->GetComponent<RectTransform>();
  faceRect->Stretch();  // follows the button's size in either layout
  auto* faceImage = face->GetComponent<Image>();
  faceImage->raycastTarget = false;
  faceImage->cornerRadius = place.size.x * 0.5f;
  auto* label =
      Caption("Label", face, caption, fontSize > 0 ? fontSize : static_cast<int>(place.size.x * 0.26f));
  label->raycastTarget = false;
  touch.faces.push_back(face);
  if (input == cs::DrivingInput::Left || input == cs::DrivingInput::Right) touch.arrows.push_back(object);
}

// A dimmed full-screen layer that takes every press, with a centred card on it that keeps clear of
// a banner and grows with the text size.
GameObject* ModalPanel(const std::string& name, GameObject* parent, glm::vec2 cardSize, GameObject** card) {
  GameObject* panel = FullScreen(name, parent);
  Fill(panel, kDim, 0.0f);
  *card = Card("Card", panel, {kCenter, kCenter, {0.0f, 0.0f}, cardSize}, kCard, 28.0f);
  (*card)->AddComponent<BannerClearance>()->fits = true;
  panel->SetActive(false);
  return panel;
}

// A gauge: a caption over a rounded track with a horizontal fill.
Image* Gauge(const std::string& name, GameObject* parent, const Place& place, const std::string& caption,
             const std::string& fillName, glm::vec4 fillColor) {
  GameObject* card = Card(name, parent, place, kHudCard, 18.0f);
  // Down to the track's top edge, so a larger text size stays clear of the fill.
  Label("Caption", card, {kTopLeft, kTopLeft, {16.0f, -6.0f}, {place.size.x - 32.0f, 20.0f}}, caption, 18,
        kSoft, TextAnchor::MiddleLeft);
  GameObject* track =
      Card("Track", card, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {place.size.x - 32.0f, 20.0f}}, kTrack,
           10.0f);
  auto* fillRt = RectTransform::Create(fillName, track);
  fillRt->Stretch();
  auto* fill = Fill(&fillRt->gameObject(), fillColor, 10.0f);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::Left;
  fill->raycastTarget = false;
  return fill;
}

void BuildHud(GameObject* root, UIManager& ui) {
  GameObject* hud = FullScreen("HUD", root);

  GameObject* clock =
      Card("RaceClock", hud, {kTopCenter, kTopCenter, {0.0f, -14.0f}, {300.0f, 96.0f}}, kHudCard, 24.0f);
  Label("Caption", clock, {kTopCenter, kTopCenter, {0.0f, -4.0f}, {260.0f, 22.0f}}, "TIME LEFT", 18, kSoft);
  ui.raceTimerText = Label("raceTimerText", clock,
                           {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {280.0f, 66.0f}}, "--:--", 56, kWhite);

  ui.barFillImage = Gauge("ProgressBar", hud, {kTopCenter, kTopCenter, {0.0f, -120.0f}, {440.0f, 58.0f}},
                          "TO DESTINATION", "barFillImage", kYellow);
  ui.barFillImage->SetFillAmount(0.0f);
  ui.progressCaption = hud->FindPath("ProgressBar/Caption")->GetComponent<Text>();
  ui.fuelImage = Gauge("FuelGauge", hud, {kTopLeft, kTopLeft, {20.0f, -14.0f}, {280.0f, 58.0f}}, "FUEL",
                       "fuelImage", kGreen);

  // Under the fuel gauge, away from the driving buttons and the bottom of the screen.
  GameObject* speedo =
      Card("Speedometer", hud, {kTopLeft, kTopLeft, {20.0f, -84.0f}, {200.0f, 84.0f}}, kHudCard, 20.0f);
  auto* meter = speedo->AddComponent<Speedometer>();
  meter->speedText = Label("Speed", speedo, {kLeft, kLeft, {14.0f, 8.0f}, {100.0f, 52.0f}}, "0", 44, kWhite,
                           TextAnchor::MiddleRight);
  Label("Unit", speedo, {kLeft, kLeft, {14.0f, -26.0f}, {100.0f, 22.0f}}, "km/h", 18, kSoft,
        TextAnchor::MiddleRight);
  GameObject* gear = Card("Gear", speedo, {kRight, kRight, {-12.0f, 0.0f}, {60.0f, 60.0f}}, kBlue, 14.0f);
  meter->gearBadge = gear->GetComponent<Image>();
  meter->gearText = Caption("GearText", gear, "D", 40);

  GameObject* score =
      Card("ScoreDisplay", hud, {kTopRight, kTopRight, {-124.0f, -14.0f}, {220.0f, 96.0f}}, kHudCard, 24.0f);
  Label("Caption", score, {kTopCenter, kTopCenter, {0.0f, -4.0f}, {200.0f, 22.0f}}, "SCORE", 18, kSoft);
  ui.highScoreText = Label("highScoreText", score,
                           {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {200.0f, 66.0f}}, "0", 48, kYellow);

  // The three message lines stack under the gauges, each in its own place, so an endless run
  // can show a boss banner, a checkpoint or fuel message (two lines where it needs them) and a
  // motivation line at once; they keep between the handbrake and the steering, which they come
  // down to as the clock grows.
  GameObject* boss =
      Card("bossModeObject", hud, {kTopCenter, kTopCenter, {0.0f, -240.0f}, {520.0f, 76.0f}}, kRed, 30.0f);
  Caption("Label", boss, "BOSS MODE!", 46);
  ui.bossModeObject = boss;
  boss->SetActive(false);

  GameObject* message = Card("checkPointTextParent", hud,
                             {kTopCenter, kTopCenter, {0.0f, -326.0f}, {520.0f, 84.0f}}, kHudCard, 28.0f);
  ui.checkPointTextParent = message;
  ui.checkPointReachedText = Caption("checkPointReachedText", message, "", 28);
  message->SetActive(false);

  GameObject* motivation =
      Element("motivationParent", hud, {kTopCenter, kTopCenter, {0.0f, -420.0f}, {520.0f, 62.0f}});
  ui.motivationParent = motivation;
  auto* motivationText = Caption("motivationMessageText", motivation, "", 44, kYellow);
  motivationText->outline = true;
  motivationText->outlineColor = {0.0f, 0.0f, 0.0f, 0.8f};
  motivationText->effectDistance = {2.0f, -2.0f};
  ui.motivationMessageText = motivationText;
  motivation->SetActive(false);
  ui.textMessages = {"Great Driving!", "Smooth Moves!", "Keep It Up!", "Awesome!", "You're On Fire!"};

  auto* countdown =
      Label("StartTimer", hud, {kCenter, kCenter, {0.0f, 40.0f}, {600.0f, 260.0f}}, "", 200, kYellow);
  countdown->outline = true;
  countdown->outlineColor = {0.05f, 0.05f, 0.1f, 0.9f};
  countdown->effectDistance = {4.0f, -4.0f};
  ui.StartTimer = countdown;

  // At the right edge, under the pause and camera buttons and over the handbrake: what each cue
  // sounds like, for a player who cannot hear it.
  GameObject* cues = Element("SoundCaptions", hud, {kRight, kRight, {-20.0f, 40.0f}, {230.0f, 60.0f}});
  auto* captions = cues->AddComponent<SoundCaptions>();
  GameObject* cueCard =
      Card("Card", cues, {kCenter, kCenter, {0.0f, 0.0f}, {230.0f, 60.0f}}, kHudCard, 20.0f);
  Label("Note", cueCard, {kLeft, kLeft, {8.0f, 0.0f}, {40.0f, 52.0f}}, "\u266A", 34, kYellow)->translate =
      false;
  captions->caption = Label("Caption", cueCard, {kLeft, kLeft, {52.0f, 0.0f}, {168.0f, 52.0f}}, "", 24,
                            kWhite, TextAnchor::MiddleLeft);
  captions->card = cueCard;

  // Under the countdown: what each grade of this level needs.
  GameObject* goals =
      Card("GradeGoals", hud, {kCenter, kCenter, {0.0f, -150.0f}, {860.0f, 60.0f}}, kHudCard, 24.0f);
  goals->AddComponent<GradeGoals>()->goalsText = Caption("Label", goals, "", 28, kYellow);
}

void BuildDrivingButtons(GameObject* root, UIManager& ui, GameplayKeys& keys) {
  GameObject* panel = FullScreen("BtnsPanel", root);
  ui.BtnsPanel = panel;
  auto* touch = panel->AddComponent<TouchControls>();
  // The race's own keys drive and pause; the focus never lands here.
  cs::FocusHint::MarkIgnored(panel);
  using cs::DrivingInput;
  // The steering under the left thumb, the pedals under the right; the handbrake over the brake.
  AddDrivingButton("LeftButton", panel, {kBottomLeft, kBottomLeft, {36.0f, 36.0f}, {150.0f, 150.0f}},
                   "\u25C0", DrivingInput::Left, *touch);
  AddDrivingButton("RightButton", panel, {kBottomLeft, kBottomLeft, {206.0f, 36.0f}, {150.0f, 150.0f}},
                   "\u25B6", DrivingInput::Right, *touch);
  AddDrivingButton("BrakeButton", panel, {kBottomRight, kBottomRight, {-226.0f, 36.0f}, {150.0f, 150.0f}},
                   "BRAKE", DrivingInput::Brake, *touch);
  AddDrivingButton("AccelerateButton", panel, {kBottomRight, kBottomRight, {-36.0f, 36.0f}, {170.0f, 170.0f}},
                   "GAS", DrivingInput::Accelerate, *touch);
  AddDrivingButton("HandbrakeButton", panel,
                   {kBottomRight, kBottomRight, {-231.0f, 206.0f}, {140.0f, 140.0f}}, "HAND\nBRAKE",
                   DrivingInput::Handbrake, *touch, 24);
  Button* pause = MakeButton("PauseButton", panel, {kTopRight, kTopRight, {-20.0f, -14.0f}, {96.0f, 96.0f}},
                             "II", kHudCard, [&ui] { ui.PauseGame(); });
  keys.pauseButton = &pause->gameObject();
  GameplayKeys* cycle = &keys;
  Button* camera =
      MakeButton("CameraButton", panel, {kTopRight, kTopRight, {-20.0f, -124.0f}, {96.0f, 96.0f}}, "CAM",
                 kHudCard, [cycle] { cycle->CycleCamera(); });
  camera->gameObject().FindPath("Label")->GetComponent<Text>()->fontSize = 24;
  // Between the pedals, low and small: the keys that have no button of their own on screen.
  GameObject* hints = Card("KeyHints", panel, {kBottomCenter, kBottomCenter, {0.0f, 20.0f}, {520.0f, 40.0f}},
                           kHudCard, 20.0f);
  hints->GetComponent<Image>()->raycastTarget = false;  // the pedals' fingers pass
  keys.keyHints = Caption("Label", hints, "", 18, kSoft);
  keys.keyHints->wrap = false;  // one row, whatever the keys are called
  touch->keysOnly.push_back(hints);
  keys.bindings.push_back({panel, cs::Action::Pause, &pause->gameObject()});
}

void BuildPausePanel(GameObject* root, UIManager& ui, GameplayKeys& keys) {
  GameObject* card = nullptr;
  // BuildParkingAids finds this card by the path pausePanel/Card, makes it 94 taller and puts its
  // button at -512, one step under the last row here. The names, the 94-unit step and the number
  // of rows therefore have to be changed together with that builder.
  GameObject* panel = ModalPanel("pausePanel", root, {520.0f, 540.0f}, &card);
  ui.pausePanel = panel;
  Label("Title", card, {kTopCenter, kTopCenter, {0.0f, -28.0f}, {460.0f, 80.0f}}, "PAUSED", 64, kYellow);
  const glm::vec2 size{400.0f, 78.0f};
  Button* resume = MakeButton("ResumeButton", card, {kTopCenter, kTopCenter, {0.0f, -136.0f}, size}, "RESUME",
                              kGreen, [&ui] { ui.ResumeGame(); });
  Button* restart = MakeButton("RestartButton", card, {kTopCenter, kTopCenter, {0.0f, -230.0f}, size},
                               "RESTART", kBlue, [&ui] { ui.RestartGame(); });
  OnlyButton(resume);
  keys.bindings.push_back({panel, cs::Action::Pause, &resume->gameObject()});
  keys.bindings.push_back({panel, cs::Action::Restart, &restart->gameObject()});
  MakeButton("MenuButton", card, {kTopCenter, kTopCenter, {0.0f, -324.0f}, size}, "MAIN MENU", kGrey,
             [&ui] { ui.MainMenuButton(); });
  // The only button of this panel that the UIManager keeps, so it can be shown or hidden apart
  // from the rest.
  ui.pauseWatchVideoBtn =
      MakeButton("pauseWatchVideoBtn", card, {kTopCenter, kTopCenter, {0.0f, -418.0f}, size},
                 "SKIP LEVEL  (VIDEO)", kPurple, [&ui] { ui.ShowRewardedVideo(false); });
}

void BuildCarNotice(GameObject* root, UIManager& ui) {
  GameObject* card = nullptr;
  GameObject* panel = ModalPanel("carRecommendationPopup", root, {660.0f, 380.0f}, &card);
  ui.carRecommendationPopup = panel;
  Label("Title", card, {kTopCenter, kTopCenter, {0.0f, -26.0f}, {600.0f, 64.0f}}, "HEADS UP!", 48, kYellow);
  auto* body = Label("Message", card, {kCenter, kCenter, {0.0f, 20.0f}, {580.0f, 130.0f}},
                     "This car is not recommended for this level.\nYou can still give it a go!", 30, kWhite);
  body->bold = false;
  Button* cont =
      MakeButton("ContinueButton", card, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 32.0f}, {360.0f, 80.0f}},
                 "CONTINUE", kGreen, [&ui] { ui.ContinueBtn(); });
  OnlyButton(cont);
}

// A caption on the left and its number on the right, one row of the results.
Text* ResultRow(const std::string& name, GameObject* card, float y, const std::string& caption, int fontSize,
                glm::vec4 valueColor) {
  // Caption and number share the same row and are kept apart by alignment alone. The caption is 4
  // sizes smaller, so a row of size 30 has a caption of 26.
  GameObject* row = Element(name + "Row", card, {kTopCenter, kTopCenter, {0.0f, y}, {560.0f, 40.0f}});
  auto* left = Caption("Caption", row, caption, fontSize - 4, kSoft);
  left->alignment = TextAnchor::MiddleLeft;
  auto* value = Caption(name, row, "0", fontSize, valueColor);
  value->alignment = TextAnchor::MiddleRight;
  return value;
}

void BuildLevelClearPanel(GameObject* root, UIManager& ui, GameplayKeys& keys) {
  GameObject* card = nullptr;
  GameObject* panel = ModalPanel("levelClearPanel", root, {760.0f, 660.0f}, &card);
  ui.levelClearPanel = panel;
  auto* complete = panel->AddComponent<LevelCompleteUI>();
  complete->ui = &ui;
  Label("Title", card, {kTopCenter, kTopCenter, {0.0f, -22.0f}, {700.0f, 70.0f}}, "LEVEL COMPLETE", 56,
        kYellow);

  // Grey slots for the best grade; the gold stars appear over them one by one.
  constexpr int kStars = 5;
  constexpr float kStarStep = 104.0f;
  GameObject* stars =
      Element("Stars", card, {kTopCenter, kTopCenter, {0.0f, -100.0f}, {kStars * kStarStep, 96.0f}});
  for (int i = 0; i < kStars; ++i) {
    std::string n = std::to_string(i + 1);
    Place slot{{0.0f, 0.5f}, {0.5f, 0.5f}, {kStarStep * (i + 0.5f), 0.0f}, {96.0f, 96.0f}};
    Caption("Slot", Element("StarSlot" + n, stars, slot), "\u2605", 88, kDarkGlyph);
    auto* star = Caption("Star" + n, Element("StarHolder" + n, stars, slot), "\u2605", 88, kYellow);
    star->gameObject().SetActive(false);
    ui.levelCompleteStars.push_back(&star->gameObject());
  }

  ui.coinsEarned = ResultRow("coinsEarned", card, -214.0f, "COINS EARNED", 40, kYellow);
  complete->levelBonus_lbl = ResultRow("levelBonus_lbl", card, -268.0f, "Level Bonus", 30, kWhite);
  complete->starCollectBonus_lbl = ResultRow("starCollectBonus_lbl", card, -308.0f, "Star Bonus", 30, kWhite);
  complete->Drift_label = ResultRow("Drift_label", card, -348.0f, "Drift Bonus", 30, kWhite);
  complete->totalBonus_lbl = ResultRow("totalBonus_lbl", card, -394.0f, "TOTAL SCORE BONUS", 34, kYellow);

  ui.doubleRewardBtn =
      MakeButton("doubleRewardBtn", card, {kTopCenter, kTopCenter, {0.0f, -458.0f}, {520.0f, 72.0f}},
                 "DOUBLE COINS  (VIDEO)", kPurple, [&ui] { ui.WatchVideo(); });
  const glm::vec2 size{210.0f, 80.0f};
  const glm::vec2 bottom{0.5f, 0.0f};
  Button* menu = MakeButton("MenuButton", card, {bottom, bottom, {-236.0f, 30.0f}, size}, "MENU", kGrey,
                            [&ui] { ui.MainMenuButton(); });
  Button* restart = MakeButton("RestartButton", card, {bottom, bottom, {0.0f, 30.0f}, size}, "RESTART", kBlue,
                               [&ui] { ui.RestartGame(); });
  Button* next = MakeButton("NextButton", card, {bottom, bottom, {236.0f, 30.0f}, size}, "NEXT", kGreen,
                            [&ui] { ui.NextButtonPressed(); });
  MainButton(next);
  BackButton(menu);
  keys.bindings.push_back({panel, cs::Action::Restart, &restart->gameObject()});
}

void BuildGameOverPanel(GameObject* root, UIManager& ui, GameplayKeys& keys) {
  GameObject* card = nullptr;
  GameObject* panel = ModalPanel("gameOverPanel", root, {700.0f, 560.0f}, &card);
  ui.gameOverPanel = panel;
  panel->AddComponent<GameOverUI>();
  ui.gameOverTitle = Label("Title", card, {kTopCenter, kTopCenter, {0.0f, -22.0f}, {640.0f, 70.0f}},
                           "LEVEL FAILED", 56, kRed);
  // What ended the run, in one line under the title.
  ui.failReasonText = Label("failReasonText", card, {kTopCenter, kTopCenter, {0.0f, -94.0f}, {640.0f, 40.0f}},
                            "", 28, kWhite);

  // Endless runs only: this run's score beside the best, and the button that posts the best.
  auto* run = Label("runScoreText", card, {kTopCenter, kTopCenter, {-205.0f, -140.0f}, {260.0f, 44.0f}},
                    "Score : 0", 28, kWhite);
  run->gameObject().SetActive(false);
  ui.runScoreText = run;
  auto* best = Label("finalHighScoreText", card, {kTopCenter, kTopCenter, {40.0f, -140.0f}, {300.0f, 44.0f}},
                     "High Score : 0", 28, kYellow);
  best->gameObject().SetActive(false);
  ui.finalHighScoreText = best;
  // Just right of the high-score line, inside the card.
  auto* post = BuildPostScoreButton(&best->gameObject())->GetComponent<RectTransform>();
  post->anchorMin = post->anchorMax = {1.0f, 0.5f};
  post->pivot = {0.0f, 0.5f};
  post->anchoredPosition = {8.0f, 0.0f};
  post->sizeDelta = {150.0f, 44.0f};
  post->gameObject().FindPath("Text")->GetComponent<Text>()->fontSize = 22;

  Button* cont =
      MakeButton("watchVideoBtn", card, {kTopCenter, kTopCenter, {0.0f, -236.0f}, {520.0f, 110.0f}},
                 "CONTINUE  (VIDEO)", kGreen, [&ui] { ui.OnRespawn(); });
  // The caption keeps to the part of the button left of the countdown badge.
  GameObject* contLabel = cont->gameObject().FindPath("Label");
  auto* contLabelRect = contLabel->GetComponent<RectTransform>();
  contLabelRect->sizeDelta = {-140.0f, 0.0f};
  contLabelRect->anchoredPosition = {-70.0f, 0.0f};
  contLabel->GetComponent<Text>()->fontSize = 32;
  GameObject* clock = Card("TimerBadge", &cont->gameObject(),
                           {{1.0f, 0.5f}, {1.0f, 0.5f}, {-14.0f, 0.0f}, {110.0f, 82.0f}}, kCard, 26.0f);
  ui.watchVideoTimer = Caption("watchVideoTimer", clock, "15.0", 40, kYellow);
  ui.watchVideoBtn = cont;
  // Above the button and part of it, so the offer's words go when the offer does; clear of the ring
  // the focus draws round the button, which would hide the bottoms of larger letters.
  auto* hint = Label("Hint", &cont->gameObject(), {kTopCenter, {0.5f, 0.0f}, {0.0f, 14.0f}, {640.0f, 36.0f}},
                     "WATCH A VIDEO TO KEEP DRIVING", 24, kSoft);
  hint->bold = false;

  // The skip-level button sits in the middle, so the row stays centred where it is not shown.
  const glm::vec2 size{200.0f, 80.0f};
  const glm::vec2 bottom{0.5f, 0.0f};
  ui.homeBtn = MakeButton("homeBtn", card, {bottom, bottom, {-222.0f, 36.0f}, size}, "HOME", kGrey,
                          [&ui] { ui.MainMenuButton(); });
  ui.levelOverWatchVideoBtn =
      MakeButton("levelOverWatchVideoBtn", card, {bottom, bottom, {0.0f, 36.0f}, size}, "SKIP LEVEL", kPurple,
                 [&ui] { ui.ShowRewardedVideo(false); });
  ui.replayBtn = MakeButton("replayBtn", card, {bottom, bottom, {222.0f, 36.0f}, size}, "RESTART", kBlue,
                            [&ui] { ui.RestartGame(); });
  // The card closes up round what it still shows: the score row outside endless runs, the
  // continue offer once it has gone.
  auto* fit = card->AddComponent<CardFit>();
  fit->AddRow({&ui.gameOverTitle->gameObject()}, 22.0f, 92.0f);
  fit->AddRow({&ui.failReasonText->gameObject()}, 94.0f, 134.0f);
  fit->AddRow({&run->gameObject(), &best->gameObject()}, 140.0f, 184.0f);
  fit->AddRow({&cont->gameObject()}, 190.0f, 346.0f);  // its hint above it
  fit->bottomReach = 116.0f;
  MainButton(cont);
  BackButton(ui.homeBtn.get());
  keys.bindings.push_back({panel, cs::Action::Restart, &ui.replayBtn->gameObject()});
}

void BuildLoadingPanel(GameObject* root, UIManager& ui) {
  GameObject* panel = FullScreen("loadingPanel", root);
  Fill(panel, {0.05f, 0.06f, 0.11f, 1.0f}, 0.0f);
  Label("Title", panel, {kCenter, kCenter, {0.0f, 20.0f}, {800.0f, 100.0f}}, "LOADING...", 64, kYellow);
  auto* tip = Label("Tip", panel, {kCenter, kCenter, {0.0f, -60.0f}, {900.0f, 50.0f}},
                    "Park with all four wheels inside the bay", 28, kSoft);
  tip->bold = false;
  ui.loadingPanel = panel;
  panel->SetActive(false);
  panel->AddComponent<LoadingPromotion>();
}

// On a phone either way the panels' buttons are a thumb high; their rows have the room.
void FitPanelsToThumbs(GameObject* root, CanvasFit& fit) {
  fit.phoneHeight = CanvasFit::kLandscape.y;
  for (const char* path :
       {"pausePanel/Card/ResumeButton", "pausePanel/Card/RestartButton", "pausePanel/Card/MenuButton",
        "pausePanel/Card/pauseWatchVideoBtn", "carRecommendationPopup/Card/ContinueButton",
        "levelClearPanel/Card/doubleRewardBtn", "levelClearPanel/Card/MenuButton",
        "levelClearPanel/Card/RestartButton", "levelClearPanel/Card/NextButton"})
    ThumbHigh(root, path);
  // The continue offer's hint a size to read; the best score steps left for the button that posts
  // it, which grows with the rest.
  for (CanvasFit::Layout layout : {CanvasFit::Layout::Phone, CanvasFit::Layout::Portrait})
    Relayout(root, layout,
             {
                 {"gameOverPanel/Card/watchVideoBtn/Hint",
                  {kTopCenter, {0.5f, 0.0f}, {0.0f, 6.0f}, {640.0f, 40.0f}, 26}},
                 {"gameOverPanel/Card/finalHighScoreText",
                  {kTopCenter, kTopCenter, {20.0f, -140.0f}, {300.0f, 44.0f}}},
                 {"gameOverPanel/Card/finalHighScoreText/PostScoreButton",
                  {{1.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {170.0f, 84.0f}}},
                 {"gameOverPanel/Card/finalHighScoreText/PostScoreButton/Text", CaptionSize(26)},
             });
  // The failure panel's row a little wider, for the longer words of some languages.
  const std::pair<const char*, glm::vec2> failRow[] = {{"homeBtn", {-234.0f, 214.0f}},
                                                       {"levelOverWatchVideoBtn", {0.0f, 246.0f}},
                                                       {"replayBtn", {234.0f, 214.0f}}};
  for (CanvasFit::Layout layout : {CanvasFit::Layout::Phone, CanvasFit::Layout::Portrait})
    for (const auto& [name, xw] : failRow)
      Relayout(root->FindPath("gameOverPanel/Card"), layout,
               {{name, {{0.5f, 0.0f}, {0.5f, 0.0f}, {xw.x, 36.0f}, {xw.y, 84.0f}}}});
  // On a phone the race's words a size to read at a glance: the cards grow (see HudLayout), the
  // buttons' words and the key hints' row here.
  for (CanvasFit::Layout layout : {CanvasFit::Layout::Phone, CanvasFit::Layout::Portrait})
    Relayout(root, layout,
             {
                 {"BtnsPanel/HandbrakeButton/Face/Label", CaptionSize(26)},
                 {"BtnsPanel/CameraButton/Label", CaptionSize(26)},
                 {"BtnsPanel/KeyHints/Label", CaptionSize(26)},
             });
  // The camera's button wide enough for its longer names; the message lines as wide as the
  // steering and the pedals leave them.
  Relayout(root, CanvasFit::Layout::Phone,
           {
               {"BtnsPanel/CameraButton", {kTopRight, kTopRight, {-20.0f, -124.0f}, {128.0f, 96.0f}}},
               {"HUD/checkPointTextParent", {kTopCenter, kTopCenter, {0.0f, -326.0f}, {760.0f, 84.0f}}},
               {"HUD/motivationParent", {kTopCenter, kTopCenter, {0.0f, -420.0f}, {720.0f, 62.0f}}},
               {"BtnsPanel/KeyHints", {kBottomCenter, kBottomCenter, {0.0f, 20.0f}, {760.0f, 48.0f}}},
           });
  // The stars step left for the replay button beside them, which grows with the rest.
  Relayout(root, CanvasFit::Layout::Phone,
           {{"levelClearPanel/Card/Stars", {kTopCenter, kTopCenter, {-44.0f, -100.0f}, {520.0f, 96.0f}}}});
}

// The cards in stacks that move and grow together, in the order they are given room; the touch
// buttons stay where they are.
void LayOutHud(GameObject* root) {
  auto* layout = root->AddComponent<HudLayout>();
  auto rect = [root](const char* path) {
    return cs::Ref<RectTransform>(root->FindPath(path)->GetComponent<RectTransform>());
  };
  layout->stacks = {
      {{rect("BtnsPanel/PauseButton")}, {}, false, false},
      {{rect("BtnsPanel/CameraButton")}, {}, false, false},
      {{rect("HUD/RaceClock"), rect("HUD/ProgressBar")},
       {rect("HUD/bossModeObject"), rect("HUD/checkPointTextParent"), rect("HUD/motivationParent")}},
      {{rect("HUD/FuelGauge"), rect("HUD/Speedometer")}, {}},
      {{rect("HUD/ScoreDisplay")}, {}},
      // Its words grow inside it; the card keeps clear of the message lines' room.
      {{rect("HUD/SoundCaptions")}, {}, true, false},
  };
  for (const char* path : {"BtnsPanel/LeftButton", "BtnsPanel/RightButton", "BtnsPanel/BrakeButton",
                           "BtnsPanel/AccelerateButton", "BtnsPanel/HandbrakeButton", "BtnsPanel/KeyHints"})
    layout->buttons.push_back(rect(path));
}

// A phone held upright: the gauges and the score come down over the thumbs' buttons, which
// stack closer together, the camera button over the brake; the wide cards narrow to the screen.
void PlaceForPortrait(GameObject* root, CanvasFit& fit) {
  constexpr float kWidth = 720.0f;
  fit.portraitWidth = kWidth;
  Relayout(
      root, CanvasFit::Layout::Portrait,
      {
          {"HUD/FuelGauge", {kBottomLeft, kBottomLeft, {16.0f, 300.0f}, {220.0f, 58.0f}}},
          {"HUD/FuelGauge/Caption", {kTopLeft, kTopLeft, {16.0f, -6.0f}, {188.0f, 20.0f}}},
          {"HUD/FuelGauge/Track", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {188.0f, 20.0f}}},
          {"HUD/Speedometer", {kBottomLeft, kBottomLeft, {16.0f, 206.0f}, {200.0f, 84.0f}}},
          {"HUD/ScoreDisplay", {kBottomLeft, kBottomLeft, {16.0f, 392.0f}, {200.0f, 96.0f}}},
          {"HUD/ProgressBar", {kTopCenter, kTopCenter, {0.0f, -120.0f}, {300.0f, 58.0f}}},
          {"HUD/ProgressBar/Caption", {kTopLeft, kTopLeft, {16.0f, -6.0f}, {268.0f, 20.0f}}},
          {"HUD/ProgressBar/Track", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {268.0f, 20.0f}}},
          {"HUD/SoundCaptions", {kBottomRight, kBottomRight, {-20.0f, 470.0f}, {230.0f, 60.0f}}},
          {"HUD/checkPointTextParent", {kTopCenter, kTopCenter, {0.0f, -326.0f}, {680.0f, 84.0f}}},
          {"HUD/motivationParent", {kTopCenter, kTopCenter, {0.0f, -420.0f}, {680.0f, 62.0f}}},
          {"BtnsPanel/LeftButton", {kBottomLeft, kBottomLeft, {24.0f, 40.0f}, {150.0f, 150.0f}}},
          {"BtnsPanel/RightButton", {kBottomLeft, kBottomLeft, {190.0f, 40.0f}, {150.0f, 150.0f}}},
          {"BtnsPanel/AccelerateButton", {kBottomRight, kBottomRight, {-24.0f, 40.0f}, {170.0f, 170.0f}}},
          {"BtnsPanel/BrakeButton", {kBottomRight, kBottomRight, {-24.0f, 226.0f}, {150.0f, 150.0f}}},
          {"BtnsPanel/HandbrakeButton", {kBottomRight, kBottomRight, {-206.0f, 40.0f}, {150.0f, 150.0f}}},
          {"BtnsPanel/PauseButton", {kTopRight, kTopRight, {-16.0f, -14.0f}, {104.0f, 104.0f}}},
          {"BtnsPanel/CameraButton", {kBottomRight, kBottomRight, {-24.0f, 392.0f}, {128.0f, 104.0f}}},
          // Over the unseen pedals, which only fingers use.
          {"BtnsPanel/KeyHints", {kBottomCenter, kBottomCenter, {0.0f, 16.0f}, {700.0f, 48.0f}}},
          {"levelClearPanel/Card", {kCenter, kCenter, {0.0f, 0.0f}, {kWidth - 20.0f, 660.0f}}},
          // Over the card's corner, clear of the stars and the title the narrower card brings closer.
          {"levelClearPanel/Card/ReplayButton", {kTopRight, kBottomRight, {0.0f, 10.0f}, {150.0f, 84.0f}}},
          {"levelClearPanel/Card/ReplayButton/Label", CaptionSize(26)},
          {"ShowBanner", {kTopCenter, kTopCenter, {0.0f, -14.0f}, {kWidth - 20.0f, 96.0f}}},
      });
}
}  // namespace

UIManager* BuildGameplayInterface() {
  auto* root = GameObject::Create("GameplayCanvas");
  root->AddComponent<cs::Canvas>();
  root->AddComponent<RectTransform>();
  auto* fit = root->AddComponent<CanvasFit>();
  auto* ui = root->AddComponent<UIManager>();
  auto* keys = root->AddComponent<GameplayKeys>();
  keys->ui = ui;

  // Sibling order is drawing order: later panels sit on top, the loading panel above all.
  BuildHud(root, *ui);
  BuildDrivingButtons(root, *ui, *keys);
  LayOutHud(root);
  // The top-down view frames the car and the bay between the cards along the edges.
  auto* free = root->AddComponent<HudFreeArea>();
  auto card = [root](const char* path) { return root->FindPath(path)->GetComponent<RectTransform>(); };
  for (const char* path : {"HUD/RaceClock", "HUD/ProgressBar", "HUD/FuelGauge", "HUD/Speedometer",
                           "HUD/ScoreDisplay", "BtnsPanel/PauseButton"})
    free->top.push_back(card(path));
  for (const char* path : {"BtnsPanel/KeyHints", "BtnsPanel/LeftButton", "BtnsPanel/RightButton",
                           "BtnsPanel/BrakeButton", "BtnsPanel/AccelerateButton"})
    free->bottom.push_back(card(path));
  BuildPausePanel(root, *ui, *keys);
  BuildCarNotice(root, *ui);
  BuildLevelClearPanel(root, *ui, *keys);
  BuildGameOverPanel(root, *ui, *keys);
  BuildShowInterface(root, *ui);
  BuildLoadingPanel(root, *ui);
  FitPanelsToThumbs(root, *fit);
  PlaceForPortrait(root, *fit);
  return ui;
}

}  // namespace game
