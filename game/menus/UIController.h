#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/menus/WebAddresses.h"

namespace cs {
class Text;
class Tweener;
}  // namespace cs

namespace game {

class LevelSelection;
class SoundController;

// The mission-mode menu: its totals, its buttons, the mode choice and the camera glide between
// the mode targets. It also marks the start of a menu visit for the gameplay intro.
class UIController : public cs::Component {
 public:
  // The grid's choices, kept for the life of the process only.
  static int SelectedMissionMode;
  static int SelectedLevel;
  static int LevelStar;

  cs::Ref<cs::Text> totalCash, totalScore;
  cs::Ref<LevelSelection> levelSelection;
  cs::Ref<SoundController> soundController;
  cs::Ref<cs::GameObject> moreGames;
  cs::Prefab freeCash;
  cs::Ref<cs::GameObject> PopUpObj;
  std::vector<cs::Ref<cs::Tweener>> missionModeAnim;
  cs::Ref<cs::GameObject> CamPosition;
  std::vector<cs::Ref<cs::GameObject>> Targetposition;
  int temppos = 0;
  float tr = 0.0f;
  float speed = 2.0f;
  WebAddresses addresses;

  void Start() override;
  void Update() override;

  void UpdateTotalCashUI();
  void TotalScoreUIUpdate();
  void ExitBtnClicked();
  void SettingBtnClicked();
  void DailyBonusBtnClicked();
  void MoreGameBtnClicked();
  void FreeCashBtnClicked();
  void PopUpShow(const cs::Prefab& popUp);
  void RateUsBtn();
  void PressedMissionMode(int val);
  void PlayTweenAnim(int animMode);
};

}  // namespace game
