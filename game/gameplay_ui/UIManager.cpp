#include "game/gameplay_ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/common/MissionRun.h"
#include "game/common/SceneNames.h"
#include "game/common/UiRefs.h"
#include "game/common/WithSoundController.h"
#include "game/gameplay_ui/MissionProgress.h"
#include "game/session/GameManager.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {
using cs::Time;

namespace {
constexpr int lastLevel = Constants::kLevelCount;
constexpr float timeAfterContinue = 5.0f;

bool InLevelsMode() {
  auto* gm = GameManager::instance;
  return gm && gm->ModeName == GameMode::Normal;
}

// At least two digits, like a clock: 5 -> "05", 12 -> "12".
std::string TwoDigits(float value) {
  long n = std::lround(value);
  char text[24];
  std::snprintf(text, sizeof text, "%s%02ld", n < 0 ? "-" : "", std::labs(n));
  return text;
}

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

void PlayButtonSound() {
  WithSoundController([](auto& sound) { sound.ButtonSoundPlay(); });
}

// Full volume again before the scene changes, so the next scene is not silent.
void RestoreListener() {
  if (auto* gm = GameManager::instance) gm->SetAudioListener(1.0f);
}

// Whether a level follows the one played: in a mission, the next of its ten; else the main
// list's next open one.
bool NextLevelFollows() {
  if (auto& mission = MissionRun::current) return mission->level < lastLevel;
  return LevelChoice::Unlocked() < lastLevel;
}

// The next level to select after this one, unless the player is replaying an earlier level
// past the open one. A mission moves on to its own next level and leaves the main list's choice.
void AdvanceSelectedLevel() {
  if (auto& mission = MissionRun::current) {
    mission->level = std::min(mission->level + 1, lastLevel);
    return;
  }
  int selected = LevelChoice::Selected();
  if (selected <= LevelChoice::Unlocked()) LevelChoice::Select(selected + 1);
}

void ReloadCurrentScene() {
  auto& engine = cs::Engine::Current();
  engine.LoadScene(engine.ActiveScene().buildIndex());
}

// Asking whether a video is there also asks for one when none is, so a later check may find it.
bool VideoReady(AdsManager& ads) {
  ads.LoadRewardedVideo();
  return ads.HasRewardedVideo();
}

// Calls `show` on the interface each time the session raises `event`, while the interface lives.
template <class... Args, class Listener>
void On(UIManager& ui, cs::Signal<Args...>& event, Listener show) {
  event.AddListener([self = cs::Ref<UIManager>(&ui), show](Args... args) {
    if (auto* live = self.get()) show(*live, args...);
  });
}
}  // namespace

void UIManager::ListenTo(GameManager& session) {
  SessionEvents& e = session.events;
  On(*this, e.clockChanged, [](UIManager& ui, float min, float secs) { ui.DisplayElapsedTime(min, secs); });
  On(*this, e.fuelChanged, [](UIManager& ui, float val, float total) { ui.DisplayFuelLimits(val, total); });
  On(*this, e.progressChanged, [](UIManager& ui, float value) {
    if (auto* bar = ui.barFillImage.get()) bar->SetFillAmount(value);
  });
  On(*this, e.scoreChanged, [](UIManager& ui, int score) { ui.DisplayHighScoreText(score); });
  On(*this, e.message,
     [](UIManager& ui, std::string msg) { ui.StartRoutine(ui.DisplayText(std::move(msg))); });
  On(*this, e.checkPointPassed, [](UIManager& ui) { ui.StartRoutine(ui.ShowRandomMotivationMessage()); });
  On(*this, e.bossSectionStarted, [](UIManager& ui) { ui.StartRoutine(ui.ShowBossModeText()); });
  On(*this, e.skipLevelClosed, [](UIManager& ui) { ui.TurnOffButtons(); });
  On(*this, e.countdownStarted, [](UIManager& ui) { Show(ui.BtnsPanel, false); });
  On(*this, e.countdownShown, [](UIManager& ui, std::string label) { ui.ShowCountdown(label); });
  On(*this, e.carNoticeDue, [](UIManager& ui) { ui.ShowCarNotice(); });
  On(*this, e.raceStarted, [](UIManager& ui) { Show(ui.BtnsPanel, true); });
  On(*this, e.completed, [](UIManager& ui, int coins) { ui.RewardUserOnLevelComplete(coins); });
  On(*this, e.completionPanelDue, [](UIManager& ui) {
    Show(ui.levelClearPanel, true);
    ui.LevelClearPanelOpened();
  });
  On(*this, e.failurePanelDue, [](UIManager& ui, FailReason reason) { ui.ShowFailurePanel(reason); });
}

void UIManager::Awake() {
  // A scene entered from a frozen screen (pause, failure) must run.
  Time::SetTimeScale(1.0f);
}

void UIManager::Start() {
  if (InLevelsMode()) {
    if (auto* label = highScoreText.get(); label && label->gameObject().parent())
      label->gameObject().parent()->SetActive(false);
  } else {
    SetLabel(progressCaption, "TO CHECKPOINT");  // an endless road has no destination
  }
  WithSoundController([](auto& sound) {
    sound.StopMusicCheck();
    sound.IngameMusicPlay();
  });
  if (auto* ads = AdsManager::Instance) ads->SetCanvas(&gameObject());
}

void UIManager::ShowCountdown(const std::string& label) {
  SetLabel(StartTimer, label);
}

void UIManager::ShowCarNotice() {
  Show(carRecommendationPopup, true);
  Time::SetTimeScale(0.0f);
}

void UIManager::ContinueBtn() {
  Time::SetTimeScale(1.0f);
  Show(carRecommendationPopup, false);
}

void UIManager::DisplayElapsedTime(float min, float secs) {
  // Past zero the clock splits into minute -1 and second 59: that is run out too.
  if (min < 0.0f || (min <= 0.0f && secs <= 0.0f))
    SetLabel(raceTimerText, "00:00");
  else
    SetLabel(raceTimerText, TwoDigits(min) + " : " + TwoDigits(secs));
}

void UIManager::DisplayFuelLimits(float val, float total) {
  if (auto* gauge = fuelImage.get()) gauge->SetFillAmount(val / total);
}

void UIManager::DisplayHighScoreText(int val) {
  SetLabel(highScoreText, std::to_string(val));
}

cs::Routine UIManager::DisplayText(std::string msg) {
  Show(checkPointTextParent, true);
  SetLabel(checkPointReachedText, msg);
  co_await cs::Seconds(3.0);
  SetLabel(checkPointReachedText, "");
  Show(checkPointTextParent, false);
}

cs::Routine UIManager::ShowRandomMotivationMessage() {
  if (textMessages.empty()) co_return;
  // The draw stops short of the last entry, as the message list was written for it.
  int index = cs::Random::Range(0, static_cast<int>(textMessages.size()) - 1);
  SetLabel(motivationMessageText, textMessages[static_cast<std::size_t>(index)]);
  Show(motivationParent, true);
  co_await cs::Seconds(2.0);
  SetLabel(motivationMessageText, "");
  Show(motivationParent, false);
}

cs::Routine UIManager::ShowBossModeText() {
  Show(bossModeObject, true);
  co_await cs::Seconds(3.0);
  Show(bossModeObject, false);
}

void UIManager::IsRacePressed(bool state) {
  isRacePressed = state;
}

void UIManager::PauseGame() {
  PlayButtonSound();
  Time::SetTimeScale(0.0f);
  Show(BtnsPanel, false);
  Show(pausePanel, true);
  if (auto* ads = AdsManager::Instance) ads->OnGamePause();
  if (auto* log = GameAnalytics::Instance) {
    auto* gm = GameManager::instance;
    log->SetEvent("level_paused_at_level_" + std::to_string(gm ? gm->levelNo : 0));
  }
}

void UIManager::ResumeGame() {
  Time::SetTimeScale(1.0f);
  Show(pausePanel, false);
  Show(BtnsPanel, true);
}

void UIManager::TurnOffButtons() {
  skipLevelTurnedOff_ = true;
  // Inert for the rest of the scene, so not shown either.
  SetInteractable(pauseWatchVideoBtn, false);
  SetInteractable(levelOverWatchVideoBtn, false);
  ShowOwner(pauseWatchVideoBtn, false);
  ShowOwner(levelOverWatchVideoBtn, false);
}

// --- result panels

void UIManager::RewardUserOnLevelComplete(int coins) {
  SetLabel(coinsEarned, std::to_string(coins));
}

cs::Routine UIManager::EnableLevelCompleteStars() {
  auto* gm = GameManager::instance;
  counter = gm ? gm->GetStarCount() : 0;
  // A grade above the panel's star objects shows every star rather than reading past the list.
  int shown = std::min(counter, static_cast<int>(levelCompleteStars.size()));
  for (int i = 0; i < shown; ++i) {
    cs::GameObject* star = levelCompleteStars[static_cast<std::size_t>(i)].get();
    if (star) star->transform().localScale = glm::vec3(1.5f);
    co_await cs::Seconds(0.35);
    if (star) {
      star->SetActive(true);
      cs::TweenScale::Begin(*star, 0.5f, endingScale);
    }
    WithSoundController([](auto& sound) { sound.StarsSoundPlay(); });
  }
  if (auto* session = GameManager::instance) session->SetAudioListener(0.0f);
}

void UIManager::LevelClearPanelOpened() {
  Show(BtnsPanel, false);
  if (starsStarted_) return;
  starsStarted_ = true;
  StartRoutine(EnableLevelCompleteStars());
}

void UIManager::ShowFailurePanel(FailReason reason) {
  Show(BtnsPanel, false);
  Show(gameOverPanel, true);
  switch (reason) {
    case FailReason::HurdleHit:
      SetLabel(failReasonText, "YOU HIT AN OBSTACLE");
      break;
    case FailReason::TimeOut:
      SetLabel(failReasonText, "TIME'S UP  00:00");
      break;
    case FailReason::OutOfFuel:
      SetLabel(failReasonText, "OUT OF FUEL");
      break;
  }
  auto* gm = GameManager::instance;
  if (gm && gm->ModeName == GameMode::Endless) {
    SetLabel(gameOverTitle, "RUN OVER");
    ShowOwner(runScoreText, true);
    SetLabel(runScoreText, "Score : " + std::to_string(gm->temp));
    ShowOwner(finalHighScoreText, true);
    SetLabel(finalHighScoreText, "High Score : " + std::to_string(gm->HighScore()));
  }
  ActivateRewardedVideoMechanism();
}

void UIManager::ActivateRewardedVideoMechanism() {
  isWatchVideoSituation = true;
  EnableLevelFailBtns(false);
  ShowOwner(watchVideoBtn, true);
}

void UIManager::Update() {
  if (!isWatchVideoSituation) return;
  if (timeToWatchVideo <= 0.0f) {
    if (auto* ads = AdsManager::Instance) ads->OnGameFail();
    EnableLevelFailBtns(true);
    isWatchVideoSituation = false;
    ShowOwner(watchVideoBtn, false);
  }
  timeToWatchVideo -= Time::unscaledDeltaTime();
  // Whole seconds left, shown as 15.0 ... 1.0, then 0.0 (never "-0.0") once the offer has ended.
  SetLabel(watchVideoTimer, OneDecimal(std::max(0.0f, std::ceil(timeToWatchVideo))));
}

void UIManager::EnableLevelFailBtns(bool state) {
  SetInteractable(homeBtn, state);
  SetInteractable(replayBtn, state);
  // On levels without a skip (the last level, endless runs) the skip button stays off for good.
  SetInteractable(levelOverWatchVideoBtn, state && !skipLevelTurnedOff_);
}

void UIManager::ResetWatchVideoVariables() {
  isWatchVideoSituation = false;
  timeToWatchVideo = timeAfterContinue;
  ShowOwner(watchVideoBtn, true);
}

bool UIManager::CheckForRewardedVideo() const {
  auto* ads = AdsManager::Instance;
  return ads && VideoReady(*ads);
}

void UIManager::NextButtonPressed() {
  Time::SetTimeScale(1.0f);
  PlayButtonSound();
  RestoreListener();
  if (auto* ads = AdsManager::Instance) ads->OnNextButton();
  if (NextLevelFollows()) {
    AdvanceSelectedLevel();
    StartRoutine(SwitchScene(true));
  } else {
    // After the last level the next button leads back to the menu.
    StartRoutine(SwitchScene(false));
  }
}

void UIManager::RestartGame() {
  Time::SetTimeScale(1.0f);
  PlayButtonSound();
  RestoreListener();
  StartRoutine(SwitchScene(true));
  if (auto* ads = AdsManager::Instance) ads->OnReplayButton();
}

void UIManager::MainMenuButton() {
  Time::SetTimeScale(1.0f);
  PlayButtonSound();
  RestoreListener();
  StartRoutine(SwitchScene(false));
  if (auto* ads = AdsManager::Instance) ads->OnHomeButton();
}

cs::Routine UIManager::SwitchScene(bool isGamePlay) {
  // The loading panel covers the screen, so nothing else can be pressed while it waits.
  Show(loadingPanel, true);
  co_await cs::RealSeconds(2.5);
  cs::Engine::Current().LoadScene(isGamePlay ? kGamePlayScene : kMainMenuScene);
}

// --- rewarded videos

void UIManager::WatchVideo() {
  auto* ads = AdsManager::Instance;
  if (!ads || !VideoReady(*ads)) return;
  Listen(rewardListener_, &UIManager::Instance_OnRewardedVideoCallBack);
  if (auto* gm = GameManager::instance) ads->ShowRewardedVideo(RewardType::Coins, gm->coinsToReward);
}

void UIManager::ShowRewardedVideo(bool CarWali) {
  auto* ads = AdsManager::Instance;
  if (ads) Listen(rewardListener_, &UIManager::Instance_OnRewardedVideoCallBack);
  if (CarWali) return;
  if (ads && VideoReady(*ads)) ads->ShowRewardedVideo(RewardType::UnlockLevel, 0);
}

void UIManager::OnRespawn() {
  auto* ads = AdsManager::Instance;
  if (!ads || !VideoReady(*ads)) return;
  Listen(respawnListener_, &UIManager::AdsManager_OnRewardRespawn);
  // The manager reports only watched videos; the video's own close tells an early exit apart.
  if (auto* video = ads->rewardBasedVideo; video && !closeListener_) {
    cs::Ref<UIManager> self(this);
    closeListener_ = video->OnAdClosed.AddListener([self] {
      if (auto* ui = self.get()) ui->OnContinueVideoClosed();
    });
  }
  ads->ShowRewardedVideo(RewardType::Continue, 100);
  isWatchVideoSituation = false;
  continueVideoShowing_ = true;
}

void UIManager::OnContinueVideoClosed() {
  StopListeningToVideoClose();
  if (!continueVideoShowing_) return;  // paid: the run has already continued
  // Closed early: the offer counts on from where it stopped, then frees the fail buttons.
  continueVideoShowing_ = false;
  isWatchVideoSituation = true;
}

void UIManager::Instance_OnRewardedVideoCallBack(RewardVideoResults result, RewardType type, int value) {
  (void)value;
  StopListening(rewardListener_);
  if (result != RewardVideoResults::Completed) return;
  if (type == RewardType::UnlockLevel) {
    Time::SetTimeScale(1.0f);
    if (auto* gm = GameManager::instance) gm->UnlockLevel();
    MissionProgress::Skip();
    if (!NextLevelFollows()) {
      cs::Engine::Current().LoadScene(kMainMenuScene);
      return;
    }
    AdvanceSelectedLevel();
    if (auto* ads = AdsManager::Instance) ads->OnNextButton();
    ReloadCurrentScene();
  } else if (type == RewardType::Coins) {
    auto* gm = GameManager::instance;
    int reward = gm ? gm->coinsToReward : 0;
    if (gm) gm->PayDoubleReward();
    SetLabel(coinsEarned, std::to_string(reward * 2));
    SetInteractable(doubleRewardBtn, false);
  }
}

void UIManager::AdsManager_OnRewardRespawn(RewardVideoResults result, RewardType type, int value) {
  (void)value;
  StopListening(respawnListener_);
  if (result != RewardVideoResults::Completed || type != RewardType::Continue) return;
  continueVideoShowing_ = false;
  Time::SetTimeScale(1.0f);
  if (auto* gm = GameManager::instance) gm->RewardedVideoCB();
  Show(BtnsPanel, true);
  Show(gameOverPanel, false);
  ResetWatchVideoVariables();
}

// One registration per listener: a video closed early leaves it in place, and a second one
// would pay the next reward twice.
void UIManager::Listen(std::optional<RewardListenerId>& id,
                       void (UIManager::*listener)(RewardVideoResults, RewardType, int)) {
  auto* ads = AdsManager::Instance;
  if (!ads || id) return;
  cs::Ref<UIManager> self(this);
  id = ads->OnRewardedVideoCallBack.AddListener([self, listener](RewardVideoResults r, RewardType t, int v) {
    if (auto* ui = self.get()) (ui->*listener)(r, t, v);
  });
}

void UIManager::StopListening(std::optional<RewardListenerId>& id) {
  if (auto* ads = AdsManager::Instance; ads && id) ads->OnRewardedVideoCallBack.RemoveListener(*id);
  id.reset();
}

void UIManager::StopListeningToVideoClose() {
  if (auto* ads = AdsManager::Instance; ads && ads->rewardBasedVideo && closeListener_)
    ads->rewardBasedVideo->OnAdClosed.RemoveListener(*closeListener_);
  closeListener_.reset();
}

void UIManager::OnDestroy() {
  // The ad manager outlives the scene; nothing of this one may be called after it.
  StopListening(rewardListener_);
  StopListening(respawnListener_);
  StopListeningToVideoClose();
}

void UIManager::OpenGame(std::string link) {
  cs::Application::OpenURL(link);
}

}  // namespace game
