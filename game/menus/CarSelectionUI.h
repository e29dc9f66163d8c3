#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Button;
class Text;
}  // namespace cs

namespace game {

// The car screen: one car at a time in the garage with its card; step through, buy with coins,
// choose the car to drive, and start the game behind the loading screen.
class CarSelectionUI : public cs::Component {
 public:
  struct CarDetails {
    std::string Name;
    std::string Rank;
    int acceleration = 0;
    int handling = 0;
    int brakes = 0;
    int recommendedForLevels = 0;
    std::string fuelCapacity;
    int price = 0;
    int prefCounter = 0;  // equals the entry's position
    // What tells the cars apart beyond the ratings: the kind of car, top speed and weight.
    std::string kind;
    int topSpeed = 0;  // km/h
    int mass = 0;      // kg
  };

  static constexpr double kLoadingWait = 3.0;  // real seconds behind the loading screen
  // Loads the gameplay scene after the loading wait; free of any screen, so whichever object
  // stays shown can host it.
  static cs::Routine LoadGamePlayAfterWait();

  std::vector<cs::Ref<cs::GameObject>> cars;
  std::vector<CarDetails> carDetails;
  int index = 0;
  cs::Ref<cs::GameObject> loadingScreen;
  cs::Ref<cs::GameObject> noCashPopupPanel;
  cs::Ref<cs::GameObject> carRecommendationPopup;
  cs::Ref<cs::Text> carName, carRank, carAcceleration, carBrakes, carHandling, carPrice;
  cs::Ref<cs::Text> carKind, carTopSpeed, carWeight;
  cs::Ref<cs::Text> cashText;
  cs::Ref<cs::Button> buyButton, selectButton;
  cs::Ref<cs::Text> selectButtonText;
  cs::Ref<cs::Text> popUpHeadingText, popUpDetailsText;
  bool showCarWarning = false;
  bool isCarRecommended = true;

  void OnEnable() override;
  void Start() override;

  void NextButton();
  void PreviousButton();
  void ShowCarDetails();
  void SelectCarButton();
  void BuyButtonPressed();
  void DeActivateNoCashPopup();
  void DeActivateCarRecommendationPopup();
  void LoadGamePlay(bool raceMode);
  void Exit();

  static std::string OwnershipKey(int prefCounter) { return "Vehicle_" + std::to_string(prefCounter); }
  bool IsOwned(const CarDetails& car) const;

 private:
  void ShowModel(bool shown);
  // Shows the car to drive: the screen opens on it.
  void OpenOnSelected();

  bool started_ = false;
  const CarDetails* Shown() const;
};

}  // namespace game
