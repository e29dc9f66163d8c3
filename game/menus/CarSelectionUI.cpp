/*
 * Runs the garage screen around one number, index, which picks both the model in cars and the card
 * in carDetails. Ownership, the car to drive and the recommendation flag are kept in PlayerPrefs,
 * while coins go through Constants. The saved car number is used directly as a position in
 * carDetails, which holds only while prefCounter equals the entry's position. LoadGamePlay ends
 * the visit by starting a timed routine that loads the gameplay scene.
 */
#include "game/menus/CarSelectionUI.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/audio/SoundController.h"
#include "game/common/SceneNames.h"
#include "game/common/UiRefs.h"
#include "game/menus/MainMenuManager.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {
using cs::PlayerPrefs;

cs::Routine CarSelectionUI::LoadGamePlayAfterWait() {
  co_await cs::RealSeconds(kLoadingWait);
  cs::Engine::Current().LoadScene(kGamePlayScene);
}

bool CarSelectionUI::IsOwned(const CarDetails& car) const {
  return PlayerPrefs::GetString(OwnershipKey(car.prefCounter)) == "Bought";
}

// Null when index lies outside carDetails, as with an empty list, so callers test it before use.
const CarSelectionUI::CarDetails* CarSelectionUI::Shown() const {
  if (index < 0 || index >= static_cast<int>(carDetails.size())) return nullptr;
  return &carDetails[index];
}

// cars has its own bounds check, so a card without a matching model shows no car instead of
// reading past the list.
void CarSelectionUI::ShowModel(bool shown) {
  if (index >= 0 && index < static_cast<int>(cars.size())) Show(cars[index], shown);
}

void CarSelectionUI::OnEnable() {
  SetLabel(cashText, std::to_string(Constants::GetTotalCash()));
  // On the first enable Start has not yet saved the starter, so only the model at index appears
  // and Start opens the screen itself. Later enables return to the saved car, wherever the player
  // had browsed to.
  if (started_)
    OpenOnSelected();
  else
    ShowModel(true);
}

void CarSelectionUI::OpenOnSelected() {
  int selected = PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1);
  // Hide before index moves: ShowModel works on the current index, so the old car would otherwise
  // stay visible. A saved number out of range leaves index as it was.
  ShowModel(false);
  if (selected >= 0 && selected < static_cast<int>(carDetails.size())) index = selected;
  ShowModel(true);
  ShowCarDetails();
}

void CarSelectionUI::Start() {
  // The car after the starting position is the starter: always owned, and the car to drive.
  if (index + 1 < static_cast<int>(carDetails.size())) {
    // Must read index before OpenOnSelected changes it: with index 0 the starter is entry 1.
    const CarDetails& starter = carDetails[index + 1];
    PlayerPrefs::SetString(OwnershipKey(starter.prefCounter), "Bought");
    PlayerPrefs::SetInt(Constants::selectedVehiclePref, starter.prefCounter);
  }
  started_ = true;
  OpenOnSelected();
}

void CarSelectionUI::ShowCarDetails() {
  const CarDetails* car = Shown();
  if (!car) return;
  SetLabel(carName, car->Name);
  SetLabel(carRank, car->Rank);
  SetLabel(carAcceleration, std::to_string(car->acceleration));
  SetLabel(carBrakes, car->fuelCapacity);
  SetLabel(carHandling, std::to_string(car->handling));
  SetLabel(carKind, car->kind);
  SetLabel(carTopSpeed, std::to_string(car->topSpeed) + " km/h");
  SetLabel(carWeight, std::to_string(car->mass) + " kg");
  bool owned = IsOwned(*car);
  // An owned car has nothing left to pay.
  SetLabel(carPrice, owned ? "OWNED" : std::to_string(car->price));
  ShowOwner(buyButton, !owned);
  ShowOwner(selectButton, owned);
  bool selected = PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1) == car->prefCounter;
  SetLabel(selectButtonText, selected ? "Selected" : "Select");
}

void CarSelectionUI::NextButton() {
  // The cast to int matters: an empty list gives -1, so index 0 returns here, where unsigned
  // arithmetic would wrap to a huge number.
  if (index >= static_cast<int>(carDetails.size()) - 1) return;
  SoundController::Click();
  ShowModel(false);
  ++index;
  ShowModel(true);
  ShowCarDetails();
}

void CarSelectionUI::PreviousButton() {
  if (index <= 0) return;
  SoundController::Click();
  ShowModel(false);
  --index;
  ShowModel(true);
  ShowCarDetails();
}

void CarSelectionUI::SelectCarButton() {
  SoundController::Click();
  const CarDetails* car = Shown();
  if (!car) return;
  if (PlayerPrefs::GetInt(Constants::selectedVehiclePref, 0) != car->prefCounter)
    PlayerPrefs::SetInt(Constants::selectedVehiclePref, car->prefCounter);
  SetLabel(selectButtonText, "Selected");
}

void CarSelectionUI::BuyButtonPressed() {
  SoundController::Click();
  const CarDetails* car = Shown();
  if (!car) return;
  bool owned = IsOwned(*car);
  // Exactly the price is enough: 500 coins buy a 500-coin car. Ownership and selection are saved
  // before ShowCarDetails, which reads both back to redraw the card.
  if (Constants::GetTotalCash() >= car->price && !owned) {
    PlayerPrefs::SetString(OwnershipKey(car->prefCounter), "Bought");
    Constants::ConsumeTotalCash(car->price);
    if (auto* menu = MainMenuManager::instance) menu->UpdateCashText(Constants::GetTotalCash());
    if (car->Name == "F1") PlayerPrefs::SetString("F1Bought", "true");
    PlayerPrefs::SetInt(Constants::selectedVehiclePref, car->prefCounter);
    SetLabel(cashText, std::to_string(Constants::GetTotalCash()));
    ShowCarDetails();  // now owned and the car to drive
    return;
  }
  Show(noCashPopupPanel, true);
  if (owned) {
    SetLabel(popUpHeadingText, "CAR BOUGHT");
    SetLabel(popUpDetailsText, "YOU HAVE ALREADY BOUGHT THIS CAR ");
  } else {
    SetLabel(popUpHeadingText, "");
    SetLabel(popUpDetailsText, "SORRY YOU DON'T HAVE ENOUGH COINS TO BUY THIS CAR");
  }
  // The model stays hidden behind the popup until DeActivateNoCashPopup shows it again.
  ShowModel(false);
}

void CarSelectionUI::DeActivateNoCashPopup() {
  Show(noCashPopupPanel, false);
  ShowModel(true);
  SoundController::Click();
}

void CarSelectionUI::DeActivateCarRecommendationPopup() {
  Show(carRecommendationPopup, false);
  SoundController::Click();
}

void CarSelectionUI::LoadGamePlay(bool raceMode) {
  LevelChoice::SetMode(raceMode ? GameMode::Normal : GameMode::Endless);
  SoundController::Click();
  int selected = PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1);
  int level = LevelChoice::Selected();
  // A saved number that names no car counts as not recommended rather than reading past the list.
  bool known = selected >= 0 && selected < static_cast<int>(carDetails.size());
  int recommendedUpTo = known ? carDetails[selected].recommendedForLevels : 0;
  // The warning holds up the start only once, because showCarWarning stays set. With level 7 and a
  // car recommended up to 5, the first call opens the popup and returns; the second saves 0 as the
  // recommendation and goes on to load. Endless mode skips the popup but still saves the flag.
  if (raceMode && level > recommendedUpTo && !showCarWarning) {
    Show(carRecommendationPopup, true);
    showCarWarning = true;
    isCarRecommended = false;
    return;
  }
  isCarRecommended = level <= recommendedUpTo;
  PlayerPrefs::SetInt(Constants::carRecommendedPref, isCarRecommended ? 1 : 0);
  Show(carRecommendationPopup, false);
  ShowModel(false);
  Show(loadingScreen, true);
  if (auto* ads = AdsManager::Instance) ads->OnLoading();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("game_loading");
  // The F1 mode starts from the main menu while this screen is hidden; the menu then hosts the wait.
  cs::Component* host = this;
  if (!isActiveAndEnabled()) host = MainMenuManager::instance;
  if (host) host->StartRoutine(LoadGamePlayAfterWait());
}

void CarSelectionUI::Exit() {
  SoundController::Click();
  ShowModel(false);
}

}  // namespace game
