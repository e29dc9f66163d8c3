#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/ads/RewardTypes.h"
#include "game/session/SessionPhase.h"

namespace cs {
class Button;
class Image;
class Text;
}  // namespace cs

namespace game {

class GameManager;

// The gameplay scene's interface: the heads-up display, the start countdown, pause, and the
// result panels with their videos, as the session's events tell it. Every panel, label and button is set on
// it by the scene builder; this class only shows, hides, fills and labels them.
class UIManager : public cs::Component {
 public:
  // --- heads-up display
  cs::Ref<cs::GameObject> BtnsPanel;  // driving controls and the pause button
  cs::Ref<cs::GameObject> pausePanel;
  cs::Ref<cs::GameObject> carRecommendationPopup;
  cs::Ref<cs::Text> StartTimer;
  cs::Ref<cs::Text> raceTimerText;
  cs::Ref<cs::Image> fuelImage;     // filled
  cs::Ref<cs::Image> barFillImage;  // filled; the session writes the progress straight into it
  cs::Ref<cs::Text> progressCaption;
  cs::Ref<cs::Text> highScoreText;  // its parent is the whole score display
  cs::Ref<cs::GameObject> checkPointTextParent;
  cs::Ref<cs::Text> checkPointReachedText;
  cs::Ref<cs::GameObject> motivationParent;
  cs::Ref<cs::Text> motivationMessageText;
  std::vector<std::string> textMessages;
  cs::Ref<cs::GameObject> bossModeObject;
  bool isRacePressed = false;
  cs::Ref<cs::Button> pauseWatchVideoBtn;
  cs::Ref<cs::Button> levelOverWatchVideoBtn;

  // --- result panels
  cs::Ref<cs::GameObject> levelClearPanel;
  cs::Ref<cs::GameObject> gameOverPanel;
  cs::Ref<cs::Text> gameOverTitle;
  cs::Ref<cs::Text> failReasonText;  // what ended the run
  cs::Ref<cs::Text> runScoreText;    // endless runs: this run's score, beside the best
  cs::Ref<cs::Text> finalHighScoreText;
  cs::Ref<cs::Text> coinsEarned;
  cs::Ref<cs::Button> doubleRewardBtn;
  std::vector<cs::Ref<cs::GameObject>> levelCompleteStars;  // hidden until shown, in order
  glm::vec3 endingScale{1.0f};
  int counter = 0;
  cs::Ref<cs::Button> watchVideoBtn;
  cs::Ref<cs::Text> watchVideoTimer;
  float timeToWatchVideo = 15.0f;
  bool isWatchVideoSituation = false;
  cs::Ref<cs::Button> homeBtn;
  cs::Ref<cs::Button> replayBtn;
  cs::Ref<cs::GameObject> loadingPanel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows what the session reports, for as long as this interface lives.
  void ListenTo(GameManager& session);

  // --- heads-up display
  void DisplayElapsedTime(float min, float secs);
  void DisplayFuelLimits(float val, float total);
  void DisplayHighScoreText(int val);
  // These three return a sequence for the caller to start on its own object.
  cs::Routine DisplayText(std::string msg);
  cs::Routine ShowRandomMotivationMessage();
  cs::Routine ShowBossModeText();
  void IsRacePressed(bool state);
  void PauseGame();
  void ResumeGame();
  void ContinueBtn();
  void TurnOffButtons();
  // The session's countdown: the controls go while it counts; the car notice freezes game time,
  // so the countdown holds on "1" until ContinueBtn.
  void ShowCountdown(const std::string& label);
  void ShowCarNotice();

  // --- result panels
  // Shows the coins the session paid; it pays nothing itself.
  void RewardUserOnLevelComplete(int coins);
  // Returns a sequence for the caller to start, in the frame the complete panel opens.
  cs::Routine EnableLevelCompleteStars();
  // The complete panel has opened, by whichever way: the driving controls go and the stars
  // start, once per scene.
  void LevelClearPanelOpened();
  void WatchVideo();
  // Opens the failure panel: why the run ended and, in endless runs, its score and the best.
  void ShowFailurePanel(FailReason reason);
  void ActivateRewardedVideoMechanism();
  void OnRespawn();
  void ResetWatchVideoVariables();
  void ShowRewardedVideo(bool CarWali);
  bool CheckForRewardedVideo() const;
  void NextButtonPressed();
  void RestartGame();
  void MainMenuButton();
  void OpenGame(std::string link);
  cs::Routine SwitchScene(bool isGamePlay);
  void EnableLevelFailBtns(bool state);
  // Reward listeners, registered on the ad manager for the video being shown.
  void Instance_OnRewardedVideoCallBack(RewardVideoResults result, RewardType type, int value);
  void AdsManager_OnRewardRespawn(RewardVideoResults result, RewardType type, int value);
  // A continue video was closed; unless it paid, the offer resumes counting.
  void OnContinueVideoClosed();

 private:
  using RewardListenerId = cs::Signal<RewardVideoResults, RewardType, std::int32_t>::ListenerId;

  void Listen(std::optional<RewardListenerId>& id,
              void (UIManager::*listener)(RewardVideoResults, RewardType, int));
  void StopListening(std::optional<RewardListenerId>& id);
  void StopListeningToVideoClose();

  bool skipLevelTurnedOff_ = false;  // set by TurnOffButtons for the rest of the scene
  bool starsStarted_ = false;
  bool continueVideoShowing_ = false;  // a continue video was asked for and has not paid yet
  std::optional<RewardListenerId> rewardListener_;
  std::optional<RewardListenerId> respawnListener_;
  std::optional<cs::Signal<>::ListenerId> closeListener_;
};

}  // namespace game
