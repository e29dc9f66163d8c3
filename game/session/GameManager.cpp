#include "game/session/GameManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CarController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/common/Grade.h"
#include "game/common/UiRefs.h"
#include "game/session/BossModeProperties.h"
#include "game/session/Level.h"
#include "game/session/ShowRun.h"
#include "game/session/SpawnNextTrackEvent.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"

namespace game {

using cs::PlayerPrefs;

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
  if (!instance) instance = this;
  setup.ReadChoices();
  if (ModeName == GameMode::Normal && levelNo >= Constants::kLevelCount) events.skipLevelClosed.Invoke();
  setup.SetCarProperties(endless.startingPointEndless.get());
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
    SetTrack(endless.trackStartingPoint.get(), endless.trackStartingPoint.get());
    events.skipLevelClosed.Invoke();
  }
  clock.Start(ModeName == GameMode::Normal && currlevel ? currlevel->time : endless.endlessRaceTimer);
  StartRoutine(ProgressBar());
  if (playerController) fuel.Fill(playerController->fuelRange);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::SetPhase(SessionPhase phase) {
  phase_ = phase;
  started_ = phase != SessionPhase::Countdown;
  complete_ = phase == SessionPhase::Completed;
  over_ = phase == SessionPhase::Failed;
}

void GameManager::StartRace() {
  if (phase_ == SessionPhase::Countdown) SetPhase(SessionPhase::Racing);
}

void GameManager::MeasureToCheckPoint() {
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
  events.completed.Invoke();
  SetPhase(SessionPhase::Completed);
  UnlockLevel();
  co_await cs::Seconds(1.0);
  // The completion ad follows the panel's star reveal (the interface asks for it then).
  if (auto* ads = AdsManager::Instance) ads->SetEvent("level_completed_" + std::to_string(levelNo));
  co_await cs::Seconds(2.0);
  events.completionPanelDue.Invoke();
}

cs::Routine GameManager::LevelFail(FailReason reason) {
  if (Ended()) co_return;
  SetPhase(SessionPhase::Failed);
  if (auto* show = ShowRun::Instance) {
    show->RunEnded(false);
    co_return;
  }
  events.failed.Invoke(reason);
  if (auto* ads = AdsManager::Instance) ads->SetEvent("level_failed_" + std::to_string(levelNo));
  co_await cs::Seconds(2.5);
  events.failurePanelDue.Invoke(reason);
  if (ModeName == GameMode::Endless) Constants::SetTotalScore(temp);
  cs::Time::SetTimeScale(0.0f);
  SetAudioListener(0.0f);
}

// The grade compares the time left at completion with the limit the clock started from (Grade);
// the panel carries 5 star objects.
void GameManager::SetStarCount() {
  remainingTime = clock.currentTime;
  starCount += Grade::StarsFor(remainingTime, clock.limit);
}

void GameManager::UnlockLevel() {
  int current = PlayerPrefs::GetInt(Constants::currentLevelPref, 1);
  if (levelNo >= current) PlayerPrefs::SetInt(Constants::currentLevelPref, current + 1);
}

void GameManager::RespawnCar() {
  if (Ended() || !playerController) return;
  cs::GameObject* source = nullptr;
  glm::vec3 point(0.0f);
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
  point.y += 2.0f;
  respawnPoint = point;
  car.transform().SetPosition(point);
  if (auto* controller = car.GetComponent<cs::CarController>()) controller->SetSpeed(0.0f);
}

void GameManager::RewardedVideoCB() {
  if (phase_ == SessionPhase::Failed) SetPhase(SessionPhase::Racing);
  clock.currentTime += 30.0f;
  RespawnCar();
  fuel.isFuelEmpty = false;
  if (playerController) fuel.Fill(playerController->fuelRange);
  SetAudioListener(1.0f);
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
    events.message.Invoke("CheckPoint Reached !! " + std::to_string(static_cast<int>(std::ceil(bonus))) +
                          " seconds added!!");
    temp += cs::Random::Range(30, 65);
    events.scoreChanged.Invoke(temp);
    SetHighScore(temp);
    currentCheckPoint = &pos;
    Show(prevCheckPoint, true);
  }
  prevCheckPoint = &pos;
  events.checkPointPassed.Invoke();
  pos.SetActive(false);
}

void GameManager::AddFuel(cs::GameObject& fuelCan) {
  Show(prevCan, true);
  prevCan = &fuelCan;
  if (playerController) fuel.Fill(playerController->fuelRange);
  events.message.Invoke("Fuel Added. Carry On");
  fuelCan.SetActive(false);
}

void GameManager::CalculateRemainingFuel() {
  // The pedal on screen, the keys and a controller all reach the session as the one throttle.
  fuel.Burn(cs::Time::deltaTime(), cs::Input::Axes().throttle > 0.0f);
  if (playerController) events.fuelChanged.Invoke(fuel.fuelValue, playerController->fuelRange);
}

void GameManager::SetTrack(cs::GameObject* pos, cs::GameObject* go) {
  cs::GameObject* piece = endless.SetTrack(pos, go, clock);
  if (!piece) return;
  if (piece->GetComponent<BossModeProperties>()) events.bossSectionStarted.Invoke();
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
