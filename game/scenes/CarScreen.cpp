// The car screen of the menu scene: the card, the buttons, both popups and the loading screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/crosspromo/LoadingPromotion.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/MainMenuManager.h"
#include "game/scenery/TouchDragArea.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiKit.h"

namespace game {
using namespace ui;
using cs::GameObject;

namespace {

// Sedan leaves the switch for the shared return at the end, so a value outside the listed models
// also reads SALOON instead of running off the function. With no default case, a compiler can warn
// when a new model is not handled here.
std::string KindName(CarData::Model kind) {
  switch (kind) {
    case CarData::Model::Racer:
      return "OPEN-WHEEL RACER";
    case CarData::Model::Taxi:
      return "TAXI";
    case CarData::Model::Hatchback:
      return "HATCHBACK";
    case CarData::Model::Suv:
      return "SUV";
    case CarData::Model::Van:
      return "VAN";
    case CarData::Model::Sports:
      return "SPORTS CAR";
    case CarData::Model::Sedan:
      break;
  }
  return "SALOON";
}

// Turns a catalogue entry into what the card shows, mostly ready-made text and whole numbers. The
// position is the car's index in the content list, kept as prefCounter.
CarSelectionUI::CarDetails DetailsOf(const CarData& car, int position) {
  CarSelectionUI::CarDetails d;
  d.Name = car.name;
  d.Rank = std::to_string(car.rank);
  d.acceleration = car.acceleration;
  d.handling = car.handling;
  d.brakes = car.brakes;
  // Only the highest recommended level is kept: {3, 7, 5} gives 7. An empty list must be caught
  // first and gives 0, because max_element would return the end iterator, which may not be
  // dereferenced.
  d.recommendedForLevels = car.recommendedLevels.empty() ? 0
                                                         : *std::max_element(car.recommendedLevels.begin(),
                                                                             car.recommendedLevels.end());
  float fuel = car.fuelCapacity;
  // A whole capacity is printed through long to lose its decimals: 40.0 gives "40", where
  // std::to_string on the float would give "40.000000".
  d.fuelCapacity = fuel == std::floor(fuel) ? std::to_string(static_cast<long>(fuel)) : std::to_string(fuel);
  d.price = car.price;
  d.prefCounter = position;
  d.kind = KindName(car.model);
  // Rounded to the nearest whole number, where a bare cast would cut: 41.6 gives 42, not 41.
  d.topSpeed = static_cast<int>(std::lround(car.tuning.topSpeed));
  d.mass = static_cast<int>(std::lround(car.tuning.mass));
  return d;
}

// Puts two labels on one height: the caption at the left, named after the row with "Caption"
// added, and an empty value at the right, which is returned for the caller to keep. The relayout
// loop in BuildCarScreen finds both by these names.
cs::Text* CardRow(GameObject* card, const std::string& name, const std::string& caption, float y) {
  Label(name + "Caption", card, {kTopLeft, kTopLeft, {30, y}, {200, 44}}, caption, 22, kSoft,
        cs::TextAnchor::MiddleLeft);
  return Label(name, card, {kTopRight, kTopRight, {-30, y}, {190, 44}}, "", 28, kWhite,
               cs::TextAnchor::MiddleRight);
}

}  // namespace

void BuildCarScreen(MainMenuManager& menu, GameObject* canvas, const MenuContent& content) {
  GameObject* screen = FullScreen("CarSelection", canvas);
  menu.carSelectionUI = screen;
  auto* cars = screen->AddComponent<CarSelectionUI>();
  // Filled in catalogue order, so each entry's prefCounter equals its own index in carDetails.
  for (std::size_t i = 0; i < content.cars.size(); ++i)
    cars->carDetails.push_back(DetailsOf(content.cars[i], static_cast<int>(i)));

  // Drags anywhere on the free part of the screen turn the car; the menu world wires the showcase.
  GameObject* drag = FullScreen("DragArea", screen);
  // The fill is invisible, with alpha 0, and is there to be hit by the pointer so that
  // TouchDragArea gets its drags.
  Fill(drag, {0, 0, 0, 0}, 0)->raycastTarget = true;
  drag->AddComponent<TouchDragArea>();

  // Ends at 30 + 460 = 490 from the left edge, and PreviousButton starts at 504, so a wider card
  // has to push that button along. The names given to the card and its children are the paths the
  // layout tables below look up.
  GameObject* card = Card("CarCard", screen, {kLeft, kLeft, {30, -20}, {460, 530}}, kCard, 28);
  cars->carName = Label("CarName", card, {kTopCenter, kTopCenter, {0, -20}, {380, 50}}, "", 40, kYellow);
  cars->carName.get()->translate = false;  // a model's name
  cars->carKind = Label("CarKind", card, {kTopCenter, kTopCenter, {0, -70}, {380, 30}}, "", 20, kSoft);
  // The rows step down by 42, from -108 to -360. The last is 44 high and ends 404 below the card's
  // top, 16 short of the buttons, whose top edge lies at 530 - 30 - 80 = 420.
  cars->carRank = CardRow(card, "CarRank", "CLASS", -108);
  cars->carAcceleration = CardRow(card, "CarAcceleration", "ACCELERATION", -150);
  cars->carHandling = CardRow(card, "CarHandling", "HANDLING", -192);
  cars->carTopSpeed = CardRow(card, "CarTopSpeed", "TOP SPEED", -234);
  cars->carWeight = CardRow(card, "CarWeight", "WEIGHT", -276);
  // This row shows the caption FUEL under the name CarBrakes. The layout tables go by the name, so
  // the two must be kept apart when either is edited.
  cars->carBrakes = CardRow(card, "CarBrakes", "FUEL", -318);
  cars->carPrice = CardRow(card, "CarPrice", "PRICE", -360);
  // The callbacks hold this plain pointer, so the component must live as long as the buttons. They
  // all sit under the screen that carries it.
  CarSelectionUI* c = cars;
  cars->buyButton = MakeButton("BuyButton", card, {kBottomCenter, kBottomCenter, {0, 30}, {340, 80}}, "BUY",
                               kYellow, [c] { c->BuyButtonPressed(); });
  // Takes exactly the place of BuyButton, here and in both other layouts, so swapping one for the
  // other moves nothing on the card.
  cars->selectButton = MakeButton("SelectButton", card, {kBottomCenter, kBottomCenter, {0, 30}, {340, 80}},
                                  "Select", kBlue, [c] { c->SelectCarButton(); });
  // Relies on MakeButton naming its text child "Label"; the result is used without a check.
  cars->selectButtonText = cars->selectButton->gameObject().FindPath("Label")->GetComponent<cs::Text>();

  GameObject* cash = Card("CashDisplay", screen, {kTopRight, kTopRight, {-30, -24}, {260, 64}}, kCard, 32);
  Label("CoinIcon", cash, {kLeft, kLeft, {16, 0}, {40, 40}}, "$", 34, kYellow);
  cars->cashText = Label("CashText", cash, {kRight, kRight, {-20, 0}, {190, 56}}, "0", 32, kWhite,
                         cs::TextAnchor::MiddleRight);

  // Beside the card and at the right edge: the car stands in the free space between them.
  MakeButton("PreviousButton", screen, {kLeft, kLeft, {504, -20}, {90, 100}}, "<", kGrey,
             [c] { c->PreviousButton(); });
  MakeButton("NextButton", screen, {kRight, kRight, {-30, -20}, {90, 100}}, ">", kGrey,
             [c] { c->NextButton(); });
  MainMenuManager* m = &menu;
  // Needs both pointers: the car screen's Exit runs first, and only then is the menu told to move
  // on.
  BackButton(MakeButton("BackButton", screen, {kBottomCenter, kBottomCenter, {-20, 30}, {220, 80}}, "BACK",
                        kGrey, [m, c] {
                          c->Exit();
                          m->NextFromLevelSelection(false);
                        }));
  MainButton(MakeButton("PlayButton", screen, {kBottomRight, kBottomRight, {-30, 30}, {300, 90}}, "PLAY",
                        kGreen, [c] { c->LoadGamePlay(true); }));

  GameObject* popCard = nullptr;
  // The returned panel is the whole popup, which CarSelectionUI keeps; popCard receives the inner
  // card, and the texts and button go on that.
  GameObject* noCash = ModalPanel("NoCashPopup", screen, {700, 340}, &popCard);
  cars->noCashPopupPanel = noCash;
  // Heading and details start empty and are kept by reference, so one popup can carry different
  // messages.
  cars->popUpHeadingText =
      Label("Heading", popCard, {kTopCenter, kTopCenter, {0, -30}, {640, 60}}, "", 40, kYellow);
  cars->popUpDetailsText = Label("Details", popCard, {kCenter, kCenter, {0, 10}, {640, 120}}, "", 28, kWhite);
  OnlyButton(MakeButton("OkButton", popCard, {kBottomCenter, kBottomCenter, {0, 30}, {240, 76}}, "OK", kGreen,
                        [c] { c->DeActivateNoCashPopup(); }));

  GameObject* recommendCard = nullptr;
  // Its wording is fixed, so unlike the popup above only the panel itself is kept.
  GameObject* recommend = ModalPanel("CarRecommendationPopup", screen, {700, 340}, &recommendCard);
  cars->carRecommendationPopup = recommend;
  Label("Heading", recommendCard, {kTopCenter, kTopCenter, {0, -30}, {640, 60}}, "NOT RECOMMENDED", 40,
        kYellow);
  Label("Details", recommendCard, {kCenter, kCenter, {0, 10}, {640, 120}},
        "THIS CAR IS NOT RECOMMENDED FOR THIS LEVEL. PICK A BETTER ONE OR PRESS PLAY AGAIN.", 26, kWhite);
  OnlyButton(MakeButton("OkButton", recommendCard, {kBottomCenter, kBottomCenter, {0, 30}, {240, 76}}, "OK",
                        kGreen, [c] { c->DeActivateCarRecommendationPopup(); }));
  // On a phone on its side the card keeps to the height under the score; upright it sits under the
  // totals, the car turns under it between the arrows, and the buttons keep to the bottom. Either
  // way the card's rows close up, and the totals keep clear of the banner.
  Relayout(screen, CanvasFit::Layout::Phone,
           {
               {"CarCard", {kTopLeft, kTopLeft, {16, -96}, {420, 412}}},
               {"CarCard/CarName", {kTopCenter, kTopCenter, {0, -10}, {380, 46}, 36}},
               {"CarCard/CarKind", {kTopCenter, kTopCenter, {0, -54}, {380, 26}}},
               {"CarCard/BuyButton", {kBottomCenter, kBottomCenter, {0, 12}, {340, 68}}},
               {"CarCard/SelectButton", {kBottomCenter, kBottomCenter, {0, 12}, {340, 68}}},
               {"PreviousButton", {kLeft, kLeft, {448, 0}, {90, 100}}},
               {"NextButton", {kRight, kRight, {-16, 0}, {90, 100}}},
               {"BackButton", {kBottomCenter, kBottomCenter, {40, 14}, {220, 80}}},
               {"PlayButton", {kBottomRight, kBottomRight, {-16, 14}, {280, 90}}},
           });
  // The totals start just under the banner's height and are 64 high; the card starts 76 under it,
  // which leaves a gap of 12. Change one of these and the other has to follow.
  Relayout(screen, CanvasFit::Layout::Portrait,
           {
               {"CashDisplay", {kTopRight, kTopRight, {-14, -kUprightBanner}, {240, 64}}},
               {"CarCard", {kTopCenter, kTopCenter, {0, -kUprightBanner - 76}, {500, 440}}},
               {"CarCard/CarName", {kTopCenter, kTopCenter, {0, -12}, {460, 52}}},
               {"CarCard/CarKind", {kTopCenter, kTopCenter, {0, -60}, {460, 28}}},
               {"CarCard/BuyButton", {kBottomCenter, kBottomCenter, {0, 12}, {360, 72}}},
               {"CarCard/SelectButton", {kBottomCenter, kBottomCenter, {0, 12}, {360, 72}}},
               {"PreviousButton", {kBottomLeft, kBottomLeft, {14, 276}, {96, 110}}},
               {"NextButton", {kBottomRight, kBottomRight, {-14, 276}, {96, 110}}},
               {"BackButton", {kBottomLeft, kBottomLeft, {14, 20}, {220, 88}}},
               {"PlayButton", {kBottomRight, kBottomRight, {-14, 20}, {250, 88}}},
           });
  // The names passed to CardRow, in the same order from top to bottom, since the index alone sets
  // each row's height. The loop's count of 7 must match this list.
  const char* rows[] = {"CarRank",   "CarAcceleration", "CarHandling", "CarTopSpeed",
                        "CarWeight", "CarBrakes",       "CarPrice"};
  for (int i = 0; i < 7; ++i) {
    const std::string caption = std::string(rows[i]) + "Caption";
    // Tighter steps than the 42 of the wide layout, to suit the shorter cards. Upright, the last
    // row is at -92 - 36 * 6 = -308 and ends at 348, with the buttons' top at 440 - 12 - 72 = 356.
    // On a phone it is at -288 and ends at 324, with the buttons at 332.
    const float y = -92.0f - 36.0f * static_cast<float>(i), phoneY = -84.0f - 34.0f * static_cast<float>(i);
    Relayout(card, CanvasFit::Layout::Portrait,
             {
                 {caption.c_str(), {kTopLeft, kTopLeft, {30, y}, {220, 40}}},
                 {rows[i], {kTopRight, kTopRight, {-30, y}, {220, 40}}},
             });
    Relayout(card, CanvasFit::Layout::Phone,
             {
                 {caption.c_str(), {kTopLeft, kTopLeft, {30, phoneY}, {200, 36}}},
                 {rows[i], {kTopRight, kTopRight, {-30, phoneY}, {190, 36}}},
             });
  }
  // Both popups use the same child names, so one table serves them. The card narrows from 700 to
  // 490, and the details box grows from 120 to 180 high to hold the extra lines of wrapped text.
  for (const char* popup : {"NoCashPopup", "CarRecommendationPopup"})
    Relayout(screen->FindPath(popup), CanvasFit::Layout::Portrait,
             {
                 {"Card", {kCenter, kCenter, {0, 0}, {490, 420}}},
                 {"Card/Heading", {kTopCenter, kTopCenter, {0, -26}, {450, 60}}},
                 {"Card/Details", {kCenter, kCenter, {0, 20}, {450, 180}}},
                 {"Card/OkButton", {kBottomCenter, kBottomCenter, {0, 24}, {260, 84}}},
             });
  // Hidden only after every child has been built, looked up and wired.
  screen->SetActive(false);

  // On the canvas, not the screen: the F1 mode shows it while the car screen is hidden.
  GameObject* loading = FullScreen("MenuLoadingScreen", canvas);
  // Fully opaque, so nothing of the menu shows through while loading.
  Fill(loading, {0.05f, 0.07f, 0.13f, 1.0f}, 0.0f);
  Label("Title", loading, {kCenter, kCenter, {0, 60}, {900, 110}}, "CURBSIDE", 96, kYellow);
  Label("Caption", loading, {kCenter, kCenter, {0, -50}, {900, 50}}, "LOADING...", 34, kWhite);
  // The title's box shrinks from 900 to 500 wide, so its type drops from 96 to 84; the caption
  // gives no size of its own.
  Relayout(loading, CanvasFit::Layout::Portrait,
           {
               {"Title", {kCenter, kCenter, {0, 60}, {500, 110}, 84}},
               {"Caption", {kCenter, kCenter, {0, -50}, {500, 50}}},
           });
  // Switched off before LoadingPromotion is added, so that component joins an object that is not
  // yet showing.
  loading->SetActive(false);
  loading->AddComponent<LoadingPromotion>();
  // CarSelectionUI needs this reference because the loading screen is not among its own children.
  cars->loadingScreen = loading;
}

}  // namespace game
