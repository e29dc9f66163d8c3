#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Level;

// An optional scene component that activates the selected level on its own, without a session.
class GameController : public cs::Component {
 public:
  static GameController* Instance;

  std::vector<cs::Ref<cs::GameObject>> levels;
  cs::Ref<Level> currentLevel;

  int LevelNo() const { return levelNo; }
  void SetLevelNo(int value) { levelNo = value; }
  int CarIndex() const { return carIndex; }
  void SetCarIndex(int value) { carIndex = value; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CarToEnable();

 private:
  int levelNo = 0;
  int carIndex = 0;
};

}  // namespace game
