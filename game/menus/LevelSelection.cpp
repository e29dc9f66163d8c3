/*
 * Runs the mission level grid: it opens or closes tiles from saved progress, shows a chosen
 * level's objectives and clock, and starts that level. Progress is kept per mission mode, and
 * UIController's static SelectedMissionMode and SelectedLevel decide which keys are read and
 * written, so they must be set before progress is touched. A tile press stores the level in
 * LevelsClick; PlayBtnClicked then hands mode, level and RecordClear to MissionRun. RecordClear is
 * static, so saving a result needs no grid object.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/audio/SoundController.h"
#include "game/common/MissionRun.h"
#include "game/common/UiRefs.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UIController.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {
using cs::PlayerPrefs;

// The key follows the mode selected at the moment of the call: mode 2 gives "MissionMode_2".
std::string LevelSelection::ModeKey() {
  return "MissionMode_" + std::to_string(UIController::SelectedMissionMode);
}

std::string LevelSelection::StarsKey(int levelno) {
  return "MissionModeStars_" + std::to_string(UIController::SelectedMissionMode) + "_" +
         std::to_string(levelno);
}

// Gives 0 for a mode with nothing stored. Initialize turns that into 1, so callers here run it
// first and level 1 starts open.
int LevelSelection::GetTotalUnlockLevels() {
  return PlayerPrefs::GetInt(ModeKey(), 0);
}

void LevelSelection::SetTotalUnlockLevels() {
  LevelChoice::SetUnlocked(LevelChoice::Unlocked() + 1);
}

int LevelSelection::GetTotalStarsInEachLevel(int levelno) {
  return PlayerPrefs::GetInt(StarsKey(levelno), 0);
}

// newVal is an increment on the saved stars, not the new total, while the test for an improvement
// uses UIController::LevelStar. With 1 saved, LevelStar 3 and newVal 2, it stores 3; a result that
// doesn't beat the saved one writes nothing.
void LevelSelection::SetTotalStarsInEachLevel(int newVal) {
  int old = GetTotalStarsInEachLevel(UIController::SelectedLevel);
  if (UIController::LevelStar <= old) return;
  PlayerPrefs::SetInt(StarsKey(UIController::SelectedLevel), std::min(old + newVal, 3));
}

void LevelSelection::RecordClear(int mode, int level, int stars) {
  // These three come first because the key builders and SetTotalStarsInEachLevel read them instead
  // of taking parameters.
  UIController::SelectedMissionMode = mode;
  UIController::SelectedLevel = level;
  UIController::LevelStar = stars;
  Initialize();
  SetTotalStarsInEachLevel(stars - GetTotalStarsInEachLevel(level));
  // Clearing level 3 with 3 open stores 4, while replaying level 2 with 5 open leaves 5. The last
  // level has no next tile to open.
  if (level >= GetTotalUnlockLevels() && level < Constants::kLevelCount)
    PlayerPrefs::SetInt(ModeKey(), level + 1);
}

void LevelSelection::Start() {
  Initialize();
  CheckToUpdateLevelsUnlock();
  cs::Engine& engine = cs::Engine::Current();
  uiController = engine.FindObjectOfType<UIController>(true);
  soundController = engine.FindObjectOfType<SoundController>(true);
}

void LevelSelection::Initialize() {
  if (!PlayerPrefs::HasKey(ModeKey())) PlayerPrefs::SetInt(ModeKey(), 1);
}

void LevelSelection::DisableAllStars() {
  for (auto& stars : levelwiseStars)
    for (auto& star : stars.totalStar) Show(star, false);
}

// Closes the whole grid first, then opens the first tiles up to the saved count, so a redraw after
// a mode change leaves nothing over from the previous mode.
void LevelSelection::CheckToUpdateLevelsUnlock() {
  Initialize();
  auto tile = [this](int i) -> cs::GameObject* {
    return i < static_cast<int>(levelList.size()) ? levelList[i].get() : nullptr;
  };
  // Capped at the number of tiles, so a larger saved count can't index past levelList.
  int open = std::min(GetTotalUnlockLevels(), static_cast<int>(levelList.size()));
  for (std::size_t i = 0; i < lockImages.size(); ++i) Show(lockImages[i], static_cast<int>(i) >= open);
  for (int i = 0; i < static_cast<int>(levelList.size()); ++i) {
    if (auto* t = tile(i)) {
      if (auto* b = t->GetComponent<cs::Button>()) b->SetInteractable(false);
      if (auto* image = t->GetComponent<cs::Image>(); image && LevelImgList.size() > 3)
        image->sprite = LevelImgList[3];
    }
  }
  DisableAllStars();
  LocalCounter = 0;
  for (int i = 0; i < open; ++i) {
    if (auto* t = tile(i)) {
      if (auto* image = t->GetComponent<cs::Image>(); image && LevelImgList.size() > 2) {
        image->sprite = LevelImgList[LocalCounter];
        image->SetNativeSize();
      }
      if (auto* b = t->GetComponent<cs::Button>()) b->SetInteractable(true);
    }
    // Advances even where a tile is missing, which ties the picture to the position: index 4 gets
    // picture 1.
    LocalCounter = (LocalCounter + 1) % 3;
    if (i < static_cast<int>(levelwiseStars.size())) {
      // Levels count from 1 and tiles from 0. The clamp keeps a stray stored value within the
      // three entries of totalStar.
      int stars = std::clamp(GetTotalStarsInEachLevel(i + 1), 0, 3);
      for (int s = 0; s < stars; ++s) Show(levelwiseStars[i].totalStar[s], true);
    }
  }
}

// Every level shows its three objective rows, whatever its task count; redrawn for the new level,
// in that level's words.
void LevelSelection::LevelObjectiveDescription(int val) {
  std::size_t rows = std::min<std::size_t>(3, totalObjectivesList.size());
  for (std::size_t i = 0; i < rows; ++i) Show(totalObjectivesList[i], false);
  SetLabel(objectivesHeading, "LEVEL " + std::to_string(val));
  // Stays null for a level without words; its rows then keep the text they had.
  const std::vector<std::string>* words =
      val >= 1 && val <= static_cast<int>(levelObjectives.size()) ? &levelObjectives[val - 1] : nullptr;
  for (std::size_t i = 0; i < rows; ++i) {
    cs::GameObject* row = totalObjectivesList[i].get();
    if (!row) continue;
    if (auto* text = row->GetComponent<cs::Text>(); text && words && i < words->size())
      text->text = (*words)[i];
    // The clock row follows the chosen difficulty.
    if (auto* text = row->GetComponent<cs::Text>();
        text && i == 1 && val <= static_cast<int>(levelTimes.size()))
      text->text = "WITHIN " +
                   std::to_string(static_cast<int>(
                       levelTimes[val - 1] * MissionRun::ClockShare(UIController::SelectedMissionMode))) +
                   " SECONDS";
    row->SetActive(true);
  }
}

void LevelSelection::LevelsClick(int val) {
  LevelObjectiveDescription(val);
  UIController::SelectedLevel = val;
  Show(playBtn, true);
  SoundController::Click(soundController);
}

// The chosen level in the chosen mode, behind the loading screen as from the car screen; the
// main list's saved choice is left as it was.
void LevelSelection::PlayBtnClicked() {
  SoundController::Click(soundController);
  // Set once and not cleared in this class, so a second press clicks but can't start another load.
  if (loading_) return;
  loading_ = true;
  MissionRun::current = MissionRun{UIController::SelectedMissionMode, UIController::SelectedLevel,
                                   &LevelSelection::RecordClear};
  LevelChoice::SetMode(GameMode::Normal);
  PlayerPrefs::SetInt(Constants::carRecommendedPref, 1);  // the garage's car, without its notice
  Show(loadingScreen, true);
  if (auto* ads = AdsManager::Instance) ads->OnLoading();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("game_loading");
  // The menu hosts the wait: the grid's screen goes under the loading screen.
  if (auto* menu = MainMenuManager::instance) menu->StartRoutine(CarSelectionUI::LoadGamePlayAfterWait());
}

cs::Routine LevelSelection::WaitForDelay(int val) {
  co_await cs::Seconds(0.1);
  if (val == 0)
    for (auto& row : totalObjectivesList) Show(row, false);
}

// Hiding the play button means a level must be chosen again before play; the objective rows follow
// a tenth of a second later.
void LevelSelection::BackBtnClicked() {
  StartRoutine(WaitForDelay(0));
  if (auto* panel = LevelUIPanel.get())
    if (auto* rt = panel->GetComponent<cs::RectTransform>()) rt->anchoredPosition.x = 440.0f;
  if (auto* ui = uiController.get()) ui->PlayTweenAnim(2);
  Show(playBtn, false);
  SoundController::Click(soundController);
}

}  // namespace game
