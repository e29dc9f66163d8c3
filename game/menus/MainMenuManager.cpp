/*
 * Drives the main menu: it swaps panels, keeps the level buttons in step with saved progress,
 * shows the cash and pays out rewarded videos. Awake publishes the shared instance and registers
 * the banner call that Start schedules by name. Start also loads currentLevel, the limit
 * SelectLevel checks presses against. A reward travels from WatchVideo through one stored listener
 * to OnRewardedVideo, and that listener must be gone before the object is, since it captures this.
 */
#include "game/menus/MainMenuManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/audio/SoundController.h"
#include "game/common/UiRefs.h"
#include "game/menus/CarSelectionUI.h"
#include "game/menus/LevelBtnController.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {
using cs::PlayerPrefs;

MainMenuManager* MainMenuManager::instance = nullptr;

void MainMenuManager::Awake() {
  // The first manager to wake keeps the slot; a later one leaves it alone, and OnDestroy clears it
  // just for its owner.
  if (!instance) instance = this;
  // Comes before the totals are read, so the labels show what remains after the wipe.
  if (deletePrefs) PlayerPrefs::DeleteAll();
  currentCash = Constants::GetTotalCash();
  currentScore = Constants::GetTotalScore();
  SetLabel(cashText, std::to_string(currentCash));
  SetLabel(scoreText, std::to_string(currentScore));
  // The name must match the string Start passes to Invoke.
  RegisterInvokable("ShowBanner", [this] { ShowBanner(); });
}

// A scene left paused must not freeze the menu.
void MainMenuManager::OnEnable() {
  cs::Time::SetTimeScale(1.0f);
}

void MainMenuManager::Start() {
  CheckUnlockedLevels();
  if (auto* ads = AdsManager::Instance) ads->SetCanvas(&gameObject());
  if (auto* sound = SoundController::instance) sound->MenuMusicPlay();
  Invoke("ShowBanner", 2.0f);
}

void MainMenuManager::OnDestroy() {
  // The listener's lambda holds this, so leaving it registered would let a late video result call
  // into a destroyed object.
  DropRewardListener();
  if (instance == this) instance = nullptr;
}

// True opens the level list; false goes back to the main panel and its cash display.
void MainMenuManager::NextFromMainMenu(bool b) {
  Show(levelSelectionParent, b);
  Show(mainMenuPanel, !b);
  Show(cashParent, !b);
  SoundController::Click();
}

void MainMenuManager::BackFromLevelSelection() {
  Show(mainMenuPanel, true);
  Show(levelSelectionParent, false);
  Show(cashParent, true);
  Show(f1ForMainMenu, true);
  SoundController::Click();
}

// True moves on to the car screen and false returns from it to the level list. The main panel and
// the F1 entry stay hidden either way; BackFromLevelSelection brings both back.
void MainMenuManager::NextFromLevelSelection(bool b) {
  Show(mainMenuPanel, false);
  Show(carSelectionUI, b);
  Show(levelSelectionParent, !b);
  Show(f1ForMainMenu, false);
  SoundController::Click();
}

void MainMenuManager::SettingsPanel(bool b) {
  SoundController::Click();
  // The ad and the analytics event belong to opening; closing just swaps the panels.
  if (b) {
    if (auto* ads = AdsManager::Instance) ads->OnSettingsScreen();
    if (auto* log = GameAnalytics::Instance) log->SetEvent("game_settings");
  }
  Show(mainMenuPanel, !b);
  Show(settingsPanel, b);
}

void MainMenuManager::ExitPanel(bool b) {
  SoundController::Click();
  if (b) {
    if (auto* ads = AdsManager::Instance) ads->OnExitScreen();
    if (auto* log = GameAnalytics::Instance) log->SetEvent("game_exit");
  }
  Show(exitPanel, b);
}

void MainMenuManager::YesExit() {
  SoundController::Click();
  cs::Application::Quit();
}

void MainMenuManager::NoExit() {
  SoundController::Click();
  Show(exitPanel, false);
}

void MainMenuManager::MainMenuPanel(bool b) {
  SoundController::Click();
  Show(mainMenuPanel, b);
}

void MainMenuManager::RateUs() {
  SoundController::Click();
  cs::Application::OpenURL(addresses.AppPage());
}

void MainMenuManager::PrivacyPolicy() {
  cs::Application::OpenURL(addresses.privacyPolicy);
}

void MainMenuManager::MoreGamesLink() {
  cs::Application::OpenURL(addresses.DeveloperPage(0));
}

void MainMenuManager::MoreGamesPanel() {
  SoundController::Click();
  cs::Application::OpenURL(addresses.DeveloperPage(1));
}

void MainMenuManager::WatchVideo() {
  auto* ads = AdsManager::Instance;
  if (!ads) return;
  // One registration at a time: a second press while a video is pending must not pay twice.
  if (!rewardListener_)
    rewardListener_ = ads->OnRewardedVideoCallBack.AddListener(
        [this](RewardVideoResults result, RewardType type, std::int32_t amount) {
          OnRewardedVideo(result, type, amount);
        });
  // Sent on each press, even while a listener is already waiting. The amount paid is the one the
  // callback reports, not this 800 directly.
  ads->ShowRewardedVideo(RewardType::Coins, 800);
}

// Clears the stored handle even when the ads manager is gone, so WatchVideo can register again.
// Without a handle it does nothing, which lets OnDestroy call it at any time.
void MainMenuManager::DropRewardListener() {
  if (!rewardListener_) return;
  if (auto* ads = AdsManager::Instance) ads->OnRewardedVideoCallBack.RemoveListener(*rewardListener_);
  rewardListener_.reset();
}

void MainMenuManager::OnRewardedVideo(RewardVideoResults result, RewardType type, std::int32_t amount) {
  // Dropped before the result is examined, so a failed or skipped video also ends the registration
  // and the next press starts afresh.
  DropRewardListener();
  if (result != RewardVideoResults::Completed || type != RewardType::Coins) return;
  Constants::SetTotalCash(amount);
  // Both labels read the total back from Constants instead of showing amount, which is just this
  // reward. The car screen has its own cash label and needs its own update.
  UpdateCashText(Constants::GetTotalCash());
  if (auto* screen = carSelectionUI.get())
    if (auto* cars = screen->GetComponent<CarSelectionUI>())
      SetLabel(cars->cashText, std::to_string(Constants::GetTotalCash()));
}

void MainMenuManager::F1modeButton() {
  // The purchase is stored as text: a missing key or anything but "true" counts as not bought and
  // brings up the hint for three seconds.
  if (PlayerPrefs::GetString("F1Bought", "false") != "true") {
    StartRoutine(UnlockCarHint());
    return;
  }
  SoundController::Click();
  if (auto* screen = carSelectionUI.get())
    if (auto* cars = screen->GetComponent<CarSelectionUI>()) cars->LoadGamePlay(false);
}

cs::Routine MainMenuManager::UnlockCarHint() {
  Show(unlockCarText, true);
  co_await cs::Seconds(3.0);
  Show(unlockCarText, false);
}

void MainMenuManager::UpdateCashText(int value) {
  SetLabel(cashText, std::to_string(value));
}

void MainMenuManager::ShowBanner() {
  if (auto* ads = AdsManager::Instance) ads->ShowMenuBanner();
}

void MainMenuManager::CheckUnlockedLevels() {
  currentLevel = LevelChoice::Unlocked();
  selectedLevel = LevelChoice::Selected();
  LevelChoice::Select(selectedLevel);
  for (std::size_t k = 0; k < levelBtns.size(); ++k) {
    auto* btn = levelBtns[k].get();
    if (!btn) continue;
    // Index 0 is level 1. With currentLevel 3, indexes 0 to 2 are open and index 3, level 4, is
    // locked.
    bool locked = static_cast<int>(k) + 1 > currentLevel;
    if (auto* lock = btn->lockImage.get()) lock->SetActive(locked);
    if (auto* button = btn->GetComponent<cs::Button>()) button->SetInteractable(!locked);
  }
}

void MainMenuManager::SelectLevel(int n) {
  if (n > currentLevel) return;
  LevelChoice::Select(n);
  // Read back after saving, so the highlight marks the level the store holds rather than the one
  // asked for.
  int saved = LevelChoice::Selected();
  for (std::size_t k = 0; k < levelBtns.size(); ++k) {
    auto* btn = levelBtns[k].get();
    if (!btn) continue;
    bool chosen = static_cast<int>(k) + 1 == saved;
    if (auto* highlight = btn->selectedImage.get()) highlight->gameObject().SetActive(chosen);
    // Sounds once, at the matching button; if the saved level has no button here, there is no
    // click.
    if (chosen) SoundController::Click();
  }
}

}  // namespace game
