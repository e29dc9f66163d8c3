/*
 * Holds the panels, labels and level buttons the menu works on, together with the progress and
 * totals it read from the preferences. The references may be empty, and the numbers are copies, so
 * a change to the stored values does not reach them by itself.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/RewardTypes.h"
#include "game/menus/WebAddresses.h"

namespace cs {
class Text;
}

namespace game {

class LevelBtnController;

// The controller of the menu scene: switches between the main menu, the level list, the car
// screen, the settings and the exit dialog, shows the totals and opens the outside pages.
class MainMenuManager : public cs::Component {
 public:
  // Taken by the first manager to wake and cleared when that same one is destroyed, so it is null
  // outside its lifetime.
  static MainMenuManager* instance;

  cs::Ref<cs::GameObject> mainMenuPanel;
  cs::Ref<cs::GameObject> levelSelectionParent;
  cs::Ref<cs::GameObject> settingsPanel;
  cs::Ref<cs::GameObject> exitPanel;
  cs::Ref<cs::GameObject> cashParent;
  cs::Ref<cs::GameObject> carSelectionUI;
  cs::Ref<cs::Text> cashText;
  cs::Ref<cs::Text> scoreText;
  std::vector<cs::Ref<LevelBtnController>> levelBtns;
  // When set, Awake erases all saved preferences, progress and cash included.
  bool deletePrefs = false;
  // The highest open level, counted from 1; CheckUnlockedLevels must load it before SelectLevel
  // can judge a choice.
  int currentLevel = 1;
  int selectedLevel = 1;
  int currentCash = 0;
  int currentScore = 0;
  cs::Ref<cs::GameObject> unlockCarText;
  cs::Ref<cs::GameObject> f1ForMainMenu;
  WebAddresses addresses;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void NextFromMainMenu(bool b);
  void BackFromLevelSelection();
  void NextFromLevelSelection(bool b);
  void SettingsPanel(bool b);
  void ExitPanel(bool b);
  void YesExit();
  void NoExit();
  void MainMenuPanel(bool b);
  void RateUs();
  void PrivacyPolicy();
  void MoreGamesLink();
  void MoreGamesPanel();
  void WatchVideo();
  void F1modeButton();
  void UpdateCashText(int value);
  void ShowBanner();
  void CheckUnlockedLevels();
  void SelectLevel(int n);

 private:
  void OnRewardedVideo(RewardVideoResults result, RewardType type, std::int32_t amount);
  void DropRewardListener();
  cs::Routine UnlockCarHint();

  // Has a value exactly while a reward listener is registered, which is how WatchVideo avoids a
  // second one.
  std::optional<std::uint64_t> rewardListener_;
};

}  // namespace game
