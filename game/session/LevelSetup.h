#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/settings/Constants.h"

namespace cs {
class ChaseCamera;
class GameObject;
}  // namespace cs

namespace game {

class Level;
class PlayerController;

// The player's choices made real: which mode, which level and which car, the level shown and
// the car put on its start with the camera behind it.
class LevelSetup {
 public:
  std::vector<cs::Ref<cs::GameObject>> CarsList;
  std::vector<cs::Ref<cs::GameObject>> LevelList;
  cs::Ref<PlayerController> playerController;
  cs::Ref<cs::ChaseCamera> cam;
  cs::Ref<Level> currlevel;
  bool testingCar = false;
  int carValue = 0;  // the car used when testingCar is set
  int CarIndex = 0;
  int levelNo = 0;  // 1-based; 0 in endless runs
  int coinsToReward = 0;
  float timeLimit = 0.0f;  // the level's clock, as the mission's difficulty sets it
  GameMode ModeName = GameMode::Normal;

  // The level a levels-mode game plays: the mission's when one is on, else the saved choice.
  static int ChosenLevel();

  // Reads the saved mode, car and level, and shows the level.
  void ReadChoices();
  // Puts the chosen car on the level's start, or above `endlessStart` in endless runs.
  void SetCarProperties(const cs::GameObject* endlessStart);

 private:
  void CarEnable();
  void CheckLevelToEnable();
};

}  // namespace game
