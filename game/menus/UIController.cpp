/*
 * Runs the main menu screen: labels, buttons, the mission mode choice and a camera glide. Start
 * clears what the last game left behind, then finds the level grid and the sound controller that
 * the button handlers use later. Ads, analytics and the grid are optional, so each use checks for
 * null first. A mode press and Update share temppos and tr: the press picks the target and rewinds
 * the progress, and Update moves the camera from there.
 */
#include "game/menus/UIController.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/audio/SoundController.h"
#include "game/common/MissionRun.h"
#include "game/common/UiRefs.h"
#include "game/menus/LevelSelection.h"
#include "game/settings/Constants.h"

namespace game {

int UIController::SelectedMissionMode = 1;
int UIController::SelectedLevel = 1;
int UIController::LevelStar = 1;

void UIController::Start() {
  cs::PlayerPrefs::SetInt(Constants::videoPlayCounterPref, 0);
  MissionRun::current.reset();  // back in the menu, a mission game is over
  UpdateTotalCashUI();
  cs::Engine& engine = cs::Engine::Current();
  levelSelection = engine.FindObjectOfType<LevelSelection>(true);
  soundController = engine.FindObjectOfType<SoundController>(true);
  TotalScoreUIUpdate();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("Main_Menu");
}

void UIController::UpdateTotalCashUI() {
  SetLabel(totalCash, std::to_string(Constants::GetTotalCash()));
}

void UIController::TotalScoreUIUpdate() {
  SetLabel(totalScore, std::to_string(Constants::GetTotalScore()));
}

void UIController::ExitBtnClicked() {
  SoundController::Click(soundController);
  if (auto* ads = AdsManager::Instance) ads->OnExitScreen();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("Game_Exit");
}

void UIController::SettingBtnClicked() {
  if (auto* ads = AdsManager::Instance) ads->OnSettingsScreen();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("Setting_Button_Clicked");
  SoundController::Click(soundController);
}

void UIController::DailyBonusBtnClicked() {
  SoundController::Click(soundController);
}

void UIController::MoreGameBtnClicked() {
  SoundController::Click(soundController);
  Show(moreGames, true);
}

void UIController::FreeCashBtnClicked() {
  SoundController::Click(soundController);
  // One pop-up at a time: a second press opens nothing while PopUpObj still refers to one.
  if (!PopUpObj) PopUpShow(freeCash);
}

void UIController::PopUpShow(const cs::Prefab& popUp) {
  if (popUp) PopUpObj = cs::Engine::Current().Instantiate(popUp, &gameObject());
}

void UIController::RateUsBtn() {
  cs::Application::OpenURL(addresses.AppPage());
}

void UIController::PressedMissionMode(int val) {
  // Set before the grid updates, so that a grid reading it sees the new mode.
  SelectedMissionMode = val;
  if (auto* grid = levelSelection.get()) grid->CheckToUpdateLevelsUnlock();
  SoundController::Click(soundController);
  temppos = 1;
  tr = 0.0f;
  // Comes after the grid's update, so mode 3 ends with the level objects hidden whatever that
  // update showed.
  if (val == 3)
    if (auto* grid = levelSelection.get())
      for (auto& object : grid->Mylevelarray) Show(object, false);
}

void UIController::PlayTweenAnim(int animMode) {
  for (auto& tween : missionModeAnim)
    if (auto* t = tween.get()) t->Play(animMode != 1);
}

// Each frame starts from where the camera is, so the glide eases into the target and lands on it
// once tr reaches 1.
void UIController::Update() {
  auto* camera = CamPosition.get();
  if (!camera || temppos < 0 || temppos >= static_cast<int>(Targetposition.size())) return;
  auto* target = Targetposition[temppos].get();
  if (!target) return;
  // speed is a duration in seconds: at 2.0, a frame of 0.02 s adds 0.01 to tr and the glide lands
  // after two seconds. Only t is capped, so after landing the camera stays on the target.
  tr += cs::Time::deltaTime() / speed;
  float t = std::clamp(tr, 0.0f, 1.0f);
  cs::Transform& from = camera->transform();
  from.SetPosition(glm::mix(from.position(), target->transform().position(), t));
  from.SetRotation(glm::slerp(from.rotation(), target->transform().rotation(), t));
}

}  // namespace game
