/*
 * Runs a play session as a chain of phases: Intro, Countdown, Racing, then Completed or Failed.
 * Awake builds the level or the endless road and subscribes to the car's signals, a coroutine
 * counts down, and Update then drains the clock and the fuel each frame. The car, the bay, the
 * clock and the tank start LevelComplete or LevelFail, and whichever changes the phase first
 * decides the result, because both return at once in an ended session. The interface is told
 * through events, and a rewarded continue leads from Failed back to Racing.
 */
#include "game/session/GameManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CarController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalytics.h"
#include "game/bay/Parking.h"
#include "game/common/Grade.h"
#include "game/common/MissionRun.h"
#include "game/common/UiRefs.h"
#include "game/common/WithSoundController.h"
#include "game/session/BossModeProperties.h"
#include "game/session/Level.h"
#include "game/session/ShowRun.h"
#include "game/session/SpawnNextTrackEvent.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"
#include "game/vehicle/DropOffController.h"
#include "game/vehicle/PlayerController.h"

namespace game {

using cs::PlayerPrefs;

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
  if (!instance) instance = this;
  setup.ReadChoices();
  if (ModeName == GameMode::Normal && levelNo >= Constants::kLevelCount) events.skipLevelClosed.Invoke();
  setup.SetCarProperties(endless.startingPointEndless.get());
  // WatchCar and SetPhase both skip a null playerController, so they run after the set-up calls.
  // Passing the current phase changes nothing in the session; it hands the drivable and run-over
  // states to the car.
  WatchCar();
  SetPhase(phase_);
  if (ModeName == GameMode::Normal) {
    if (currlevel) currentCheckPoint = currlevel->endingPos;
    MeasureToCheckPoint();
  } else {
    // Settings that cannot make a road stop the set-up here, rather than loop or drive into nothing.
    std::string problem = EndlessTrack::CheckSettings(endless.amountToPool, endless.trackPrefabs.size());
    if (problem.empty()) {
      PoolObject();
      problem = EndlessTrack::CheckPool(endless.tracksToPool);
    }
    if (!problem.empty()) {
      cs::Log::Error("Endless mode cannot start: " + problem);
      return;
    }
    // The start marker serves as both the position and the fired trigger: it is hidden now and
    // shown again when the second piece is laid.
    SetTrack(endless.trackStartingPoint.get(), endless.trackStartingPoint.get());
    events.skipLevelClosed.Invoke();
  }
  // The first endless piece is never a boss section, so laying it has not touched the clock before
  // this start. A normal game without a level also gets the endless time.
  clock.Start(ModeName == GameMode::Normal && currlevel ? setup.timeLimit : endless.endlessRaceTimer);
  StartRoutine(ProgressBar());
  if (playerController) fuel.Fill(playerController->fuelRange);
}

void GameManager::Start() {
  if (!waitsForIntro) BeginCountdown();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// started_ stays true after the race has ended, so code that needs a race still running must also
// test for the end. Going from Failed back to Racing clears over_ and gives the car its controls
// back.
void GameManager::SetPhase(SessionPhase phase) {
  phase_ = phase;
  started_ = phase != SessionPhase::Intro && phase != SessionPhase::Countdown;
  complete_ = phase == SessionPhase::Completed;
  over_ = phase == SessionPhase::Failed;
  // The car stands still under the cut-scene and the countdown, whoever holds the pedals.
  if (auto* car = playerController.get()) {
    car->SetDrivable(started_);
    car->SetRunOver(Ended());
  }
}

void GameManager::IntroEnded() {
  if (phase_ == SessionPhase::Intro) BeginCountdown();
}

void GameManager::BeginCountdown() {
  // Leaving Intro is a one-time step, so a second call cannot start a second countdown.
  if (phase_ != SessionPhase::Intro) return;
  SetPhase(SessionPhase::Countdown);
  StartRoutine(Countdown());
}

void GameManager::StartRace() {
  // A drop-off can complete the session while the countdown still runs; without this test the
  // countdown's last step would put it back into Racing.
  if (phase_ != SessionPhase::Countdown) return;
  SetPhase(SessionPhase::Racing);
  events.raceStarted.Invoke();
}

void GameManager::CountdownStep(const char* label) {
  WithSoundController([](auto& sound) { sound.TimeCounter(); });
  events.countdownShown.Invoke(label);
}

// "3", "2", "1", "GO" from 1 s after the start, 0.9 s apart; the race starts 0.9 s after "GO".
cs::Routine GameManager::Countdown() {
  events.countdownStarted.Invoke();
  co_await cs::Seconds(1.0);
  CountdownStep("3");
  co_await cs::Seconds(0.9);
  CountdownStep("2");
  co_await cs::Seconds(0.9);
  // The notice falls between "2" and "1", and only in a normal game outside a show run whose
  // preference is still 0.
  if (ModeName == GameMode::Normal && PlayerPrefs::GetInt(Constants::carRecommendedPref, 0) == 0 &&
      !ShowRun::Instance)
    events.carNoticeDue.Invoke();
  CountdownStep("1");
  co_await cs::Seconds(0.9);
  WithSoundController([](auto& sound) { sound.FinalTimerCounter(); });
  events.countdownShown.Invoke("GO");
  co_await cs::Seconds(0.9);
  events.countdownShown.Invoke("");
  StartRace();
}

namespace {
// Calls `step` on the session each time `event` fires, while the session lives.
template <class... Args, class Step>
void On(GameManager& session, cs::Signal<Args...>& event, Step step) {
  // Listeners are not removed here, so watching the same source twice would run each step twice
  // per event.
  event.AddListener([self = cs::Ref<GameManager>(&session), step](Args... args) {
    if (auto* live = self.get()) step(*live, args...);
  });
}
}  // namespace

void GameManager::WatchCar() {
  PlayerController* car = playerController.get();
  if (!car) return;
  // Before the race the car's contacts count for nothing: a cut-scene or a countdown ends no level.
  On(*this, car->hurdleHit, [](GameManager& gm) {
    if (gm.isGameStarted) gm.StartRoutine(gm.LevelFail());
  });
  On(*this, car->destinationReached, [](GameManager& gm) {
    if (gm.isGameStarted) gm.StartRoutine(gm.LevelComplete());
  });
  On(*this, car->checkPointReached,
     [](GameManager& gm, cs::GameObject& point) { gm.CallCheckPointReached(point); });
  On(*this, car->fuelCanPicked, [](GameManager& gm, cs::GameObject& can) { gm.AddFuel(can); });
}

void GameManager::WatchDropOff(Playercontroller& dropOff) {
  // Setting the phase directly skips stars, cash and unlocking, and a LevelComplete started later
  // returns at its first test.
  On(*this, dropOff.reached, [](GameManager& gm) { gm.SetPhase(SessionPhase::Completed); });
}

void GameManager::WatchBay(Parking& bay) {
  cs::Ref<GameManager> self(this);
  // A failed run does not park its way to the level-clear panel; after a continue it can.
  bay.takesPark = [self] {
    auto* gm = self.get();
    // Both flags are needed, because isGameStarted remains true in a failed run.
    return gm && gm->isGameStarted && !gm->isGameOver;
  };
  On(*this, bay.parked, [](GameManager& gm) {
    WithSoundController([](auto& sound) { sound.RightParking(); });
    gm.StartRoutine(gm.LevelComplete());
  });
  On(*this, bay.wheelLeft,
     [](GameManager&) { WithSoundController([](auto& sound) { sound.WrongParking(); }); });
}

void GameManager::MeasureToCheckPoint() {
  // The distance taken here is the full length of the progress bar, so it has to be measured again
  // whenever the target changes. With no car or no checkpoint the old length stays.
  if (playerController && currentCheckPoint)
    distanceFromCheckPoint = CalculateDistance(playerController->transform().position(),
                                               currentCheckPoint->transform().position());
}

void GameManager::Update() {
  if (phase_ != SessionPhase::Racing || ShowRun::Instance) return;
  if (clock.Expired()) {
    StartRoutine(LevelFail(FailReason::TimeOut));
    events.clockChanged.Invoke(0.0f, 0.0f);
  }
  // Burn raises the flag one frame after the tank runs dry, and this test sees it the frame after
  // that. If time has run out in the same frame, two failures are started, but the second finds
  // the session ended and reports nothing.
  if (fuel.isFuelEmpty && phase_ != SessionPhase::Completed) {
    events.message.Invoke("You Ran Out Of Fuel");
    StartRoutine(LevelFail(FailReason::OutOfFuel));
  }
  clock.Tick(cs::Time::deltaTime());
  CalculateRemainingFuel();
  events.clockChanged.Invoke(clock.minutes, clock.seconds);
}

cs::Routine GameManager::ProgressBar() {
  auto started = cs::Until([this] { return isGameStarted; });
  while (!isGameOver) {
    co_await started;
    cs::GameObject* car = playerController ? &playerController->gameObject() : nullptr;
    if (car && currentCheckPoint) {
      remainingDistance =
          CalculateDistance(car->transform().position(), currentCheckPoint->transform().position());
      // The share of the straight-line distance already covered: with 200 units at the start and
      // 50 left, (200 - 50) / 200 = 0.75. Driving further away than the start makes it negative.
      barValue = (distanceFromCheckPoint - remainingDistance) / distanceFromCheckPoint;
      events.progressChanged.Invoke(barValue);
    }
    co_await cs::EndOfFrame();
  }
}

cs::Routine GameManager::LevelComplete() {
  if (Ended()) co_return;
  if (auto* show = ShowRun::Instance) {
    SetPhase(SessionPhase::Completed);
    show->RunEnded(true);
    co_return;
  }
  SetStarCount();
  Constants::SetTotalCash(coinsToReward);
  events.completed.Invoke(coinsToReward);
  // The phase has to change before the first wait; otherwise a second start during that second
  // would pay the reward again. The panel comes 3 s after this point, 1 s before the advert call
  // and 2 s after it.
  SetPhase(SessionPhase::Completed);
  UnlockLevel();
  WithSoundController([](auto& sound) { sound.LevelCompleteSound(); });
  co_await cs::Seconds(1.0);
  if (auto* ads = AdsManager::Instance) ads->OnGameComplete();
  if (auto* log = GameAnalytics::Instance) log->SetEvent("level_completed_" + std::to_string(levelNo));
  co_await cs::Seconds(2.0);
  events.completionPanelDue.Invoke();
}

cs::Routine GameManager::LevelFail(FailReason reason) {
  if (Ended()) co_return;
  // The phase changes first, so the car stops being the player's at once, 2.5 s before the panel
  // is due.
  SetPhase(SessionPhase::Failed);
  if (auto* show = ShowRun::Instance) {
    show->RunEnded(false);
    co_return;
  }
  events.failed.Invoke(reason);
  if (auto* log = GameAnalytics::Instance) log->SetEvent("level_failed_" + std::to_string(levelNo));
  co_await cs::Seconds(2.5);
  events.failurePanelDue.Invoke(reason);
  if (ModeName == GameMode::Endless) Constants::SetTotalScore(temp);
  cs::Time::SetTimeScale(0.0f);
  SetAudioListener(0.0f);
}

// The grade compares the time left at completion with the limit the clock started from (Grade);
// the panel carries 5 star objects.
void GameManager::SetStarCount() {
  // Time added by a rewarded continue counts as time left here, while the limit it is compared
  // with is not raised by it.
  remainingTime = clock.currentTime;
  starCount += Grade::StarsFor(remainingTime, clock.limit);
}

// A mission game leaves the main list's progress alone; its own goes to its grid (MissionProgress).
void GameManager::UnlockLevel() {
  if (MissionRun::current) return;
  int current = LevelChoice::Unlocked();
  // Only a level at or beyond the unlocked one moves progress, and by a single step: with 5
  // unlocked, finishing 5 unlocks 6, and replaying 3 changes nothing.
  if (levelNo >= current) LevelChoice::SetUnlocked(current + 1);
}

void GameManager::RespawnCar() {
  if (Ended() || !playerController) return;
  cs::GameObject* source = nullptr;
  glm::vec3 point(0.0f);
  // The last checkpoint passed comes first, then the level's start or the endless start. A passed
  // checkpoint is inactive, but its transform still gives the place and heading.
  if (prevCheckPoint) {
    source = prevCheckPoint.get();
    point = source->transform().position();
  } else if (ModeName == GameMode::Normal) {
    if (currlevel) source = currlevel->vehiclePos.get();
    if (source) point = source->transform().position() + glm::vec3(0, 2, 0);
  } else {
    source = endless.startingPointEndless.get();
    if (source) point = source->transform().position();
  }
  if (!source) return;
  cs::GameObject& car = playerController->gameObject();
  car.transform().SetRotation(source->transform().rotation());
  // The car is dropped from above the ground: a checkpoint at height 1 gives 3, while a level
  // start at height 1 gives 5, since that branch has already added 2.
  point.y += 2.0f;
  respawnPoint = point;
  car.transform().SetPosition(point);
  // Moving the transform does not stop the car, so its speed is cleared separately.
  if (auto* controller = car.GetComponent<cs::CarController>()) controller->SetSpeed(0.0f);
}

void GameManager::RewardedVideoCB() {
  // This must come before RespawnCar, which refuses to act in an ended session.
  if (phase_ == SessionPhase::Failed) SetPhase(SessionPhase::Racing);
  clock.currentTime += 30.0f;
  RespawnCar();
  // Fill restores only the amount, so the flag is cleared by hand; left set, it would fail the run
  // again at the next Update.
  fuel.isFuelEmpty = false;
  if (playerController) fuel.Fill(playerController->fuelRange);
  SetAudioListener(1.0f);
}

void GameManager::PayDoubleReward() {
  if (phase_ == SessionPhase::Completed) Constants::SetTotalCash(coinsToReward);
}

void GameManager::SetAudioListener(float value) {
  cs::AudioListener::SetVolume(value);
}

float GameManager::CalculateDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(a, b);
}

void GameManager::CallCheckPointReached(cs::GameObject& pos) {
  if (ModeName == GameMode::Endless) {
    float bonus = cs::Random::Range(10.0f, 20.0f);
    clock.currentTime += bonus;
    // The message rounds up: a bonus of 12.3 s reads as 13, while the clock gains 12.3.
    events.message.Invoke("CheckPoint Reached !! " + std::to_string(static_cast<int>(std::ceil(bonus))) +
                          " seconds added!!");
    temp += cs::Random::Range(30, 65);
    events.scoreChanged.Invoke(temp);
    // The best is saved at each checkpoint, so a run abandoned midway still keeps it.
    SetHighScore(temp);
    // The bar heads for the newest piece's checkpoint, never the one just passed (it would read
    // empty for the rest of the run); until a piece ahead has one, it starts again from empty.
    cs::GameObject* ahead = endless.spawnedTrack ? endless.spawnedTrack->checkPoint.get() : nullptr;
    currentCheckPoint = ahead != &pos ? ahead : nullptr;
    MeasureToCheckPoint();
    events.progressChanged.Invoke(0.0f);
    // The previous checkpoint is shown again so that its piece has one when the pool lays it
    // another time. This has to happen before prevCheckPoint moves on to the new one; in a normal
    // game passed checkpoints stay hidden.
    Show(prevCheckPoint, true);
  }
  prevCheckPoint = &pos;
  events.checkPointPassed.Invoke();
  pos.SetActive(false);
}

void GameManager::AddFuel(cs::GameObject& fuelCan) {
  // The last can returns when the next is taken, so one can at a time is hidden by this method.
  // Hiding comes last, which also covers the same can being picked twice in a row.
  Show(prevCan, true);
  prevCan = &fuelCan;
  if (playerController) fuel.Fill(playerController->fuelRange);
  events.message.Invoke("Fuel Added. Carry On");
  fuelCan.SetActive(false);
}

// At the tank's default rate, a second of throttle costs 60 ticks of 0.4, or 24 units.
void GameManager::CalculateRemainingFuel() {
  // The throttle of whoever drives: the player's keys, pad or buttons as one, or the bot.
  fuel.Burn(cs::Time::deltaTime(), playerController && playerController->throttle() > 0.0f);
  if (playerController) events.fuelChanged.Invoke(fuel.fuelValue, playerController->fuelRange);
}

void GameManager::SetTrack(cs::GameObject* pos, cs::GameObject* go) {
  cs::GameObject* piece = endless.SetTrack(pos, go, clock);
  if (!piece) return;
  if (piece->GetComponent<BossModeProperties>()) events.bossSectionStarted.Invoke();
  // A piece without a trigger or checkpoint keeps the current target, but the distance is still
  // measured again from where the car is now, so the bar restarts from empty.
  if (auto* trigger = endless.spawnedTrack.get(); trigger && trigger->checkPoint)
    currentCheckPoint = trigger->checkPoint;
  MeasureToCheckPoint();
}

int GameManager::HighScore() const {
  return PlayerPrefs::GetInt(Constants::endlessHighScorePref, 0);
}

void GameManager::SetHighScore(int value) {
  if (value > HighScore()) PlayerPrefs::SetInt(Constants::endlessHighScorePref, value);
}

}  // namespace game
