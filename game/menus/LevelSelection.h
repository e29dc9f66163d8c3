#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/settings/Constants.h"

namespace cs {
struct Sprite;
class Text;
}  // namespace cs

namespace game {

class SoundController;
class UIController;

// The mission-mode level grid: ten tiles with up to three stars each, per difficulty mode.
class LevelSelection : public cs::Component {
 public:
  struct Stars {
    std::string name;
    std::array<cs::Ref<cs::GameObject>, 3> totalStar;
  };

  std::vector<Stars> levelwiseStars;
  std::vector<cs::Ref<cs::GameObject>> levelList;
  std::vector<std::shared_ptr<const cs::Sprite>> LevelImgList;  // 0-2 open tiles in turn, 3 closed
  int LocalCounter = 0;
  std::array<int, Constants::kLevelCount> EasyModeNoOfTask{4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::array<int, Constants::kLevelCount> MediumModeNoOfTask{4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::array<int, Constants::kLevelCount> HardModeNoOfTask{4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::vector<cs::Ref<cs::GameObject>> totalObjectivesList;
  // The words of each level's objective rows and the detail panel's heading, filled per level.
  std::vector<std::vector<std::string>> levelObjectives;
  cs::Ref<cs::Text> objectivesHeading;
  std::vector<cs::Ref<cs::GameObject>> lockImages;  // a padlock per tile, over the closed ones
  std::vector<cs::Ref<cs::GameObject>> Mylevelarray;
  cs::Ref<cs::GameObject> LevelUIPanel;
  cs::Ref<cs::GameObject> playBtn;
  cs::Ref<cs::GameObject> loadingScreen;  // shown while PLAY loads the game
  std::vector<float> levelTimes;          // each level's own clock, for the detail panel
  cs::Ref<UIController> uiController;
  cs::Ref<SoundController> soundController;

  static int GetTotalUnlockLevels();
  static void SetTotalUnlockLevels();
  static int GetTotalStarsInEachLevel(int levelno);
  static void SetTotalStarsInEachLevel(int newVal);
  static std::string ModeKey();
  static std::string StarsKey(int levelno);
  // A mission clear of `level` in `mode` with `stars` (0 to 3): the stars are recorded when they
  // beat the saved ones, and the next tile of that mode opens.
  static void RecordClear(int mode, int level, int stars);

  void Start() override;
  void CheckToUpdateLevelsUnlock();
  void LevelsClick(int val);
  void PlayBtnClicked();
  void BackBtnClicked();

 private:
  static void Initialize();
  void DisableAllStars();
  void LevelObjectiveDescription(int val);
  cs::Routine WaitForDelay(int val);

  bool loading_ = false;
};

}  // namespace game
