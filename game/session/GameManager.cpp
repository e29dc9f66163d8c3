#include "game/session/GameManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CarController.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/common/UiRefs.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/session/BossModeProperties.h"
#include "game/session/EndlessTrack.h"
#include "game/session/Level.h"
#include "game/session/SpawnNextTrackEvent.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"

namespace game {

using cs::PlayerPrefs;

GameManager* GameManager::instance = nullptr;

namespace {
// A saved choice outside the scene's lists plays the nearest one there is, rather than nothing.
int Clamped(int value, int low, int high, const char* what) {
  if (value >= low && value <= high) return value;
  int clamped = value < low ? low : high;
  cs::Log::Warning(std::string("saved ") + what + " " + std::to_string(value) +
                   " is not in this scene; using " + std::to_string(clamped));
  return clamped;
}
}  // namespace

void GameManager::Awake() {
  if (!instance) instance = this;
  ModeName = PlayerPrefs::GetInt("Mode", 1) == 2 ? GameMode::Endless : GameMode::Normal;
  CarEnable();
  if (ModeName == GameMode::Normal) CheckLevelToEnable();
  SetCarProperties();
  if (ModeName == GameMode::Endless) {
    // Settings that cannot make a road stop the set-up here, rather than loop or drive into nothing.
    std::string problem = EndlessTrack::CheckSettings(amountToPool, trackPrefabs.size());
    if (problem.empty()) {
      PoolObject();
      problem = EndlessTrack::CheckPool(tracksToPool);
    }
    if (!problem.empty()) {
      cs::Log::Error("Endless mode cannot start: " + problem);
      return;
    }
    SetTrack(trackStartingPoint.get(), trackStartingPoint.get());
    if (auto* ui = uiManager.get()) ui->TurnOffButtons();
  }
  currentTime = ModeName == GameMode::Normal && currlevel ? currlevel->time : endlessRaceTimer;
  StartRoutine(ProgressBar());
  if (playerController) fuelValue = playerController->fuelRange;
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::CarEnable() {
  CarIndex = ModeName == GameMode::Normal ? PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1) : 0;
  if (testingCar) CarIndex = carValue;
  if (!CarsList.empty()) CarIndex = Clamped(CarIndex, 0, static_cast<int>(CarsList.size()) - 1, "car");
}

void GameManager::CheckLevelToEnable() {
  levelNo = PlayerPrefs::GetInt(Constants::selectedLevelPref, 1);
  if (levelNo >= 10)
    if (auto* ui = uiManager.get()) ui->TurnOffButtons();
  if (LevelList.empty()) return;
  int index = Clamped(levelNo, 1, static_cast<int>(LevelList.size()), "level") - 1;
  cs::GameObject* root = LevelList[index].get();
  if (!root) return;
  root->SetActive(true);
  currlevel = root->GetComponent<Level>();
  if (currlevel) coinsToReward = currlevel->coinReward;
  if (auto* ads = AdsManager::Instance) ads->SetEvent("level_loading_" + std::to_string(levelNo));
}

void GameManager::SetCarProperties() {
  if (CarsList.empty() || !CarsList[CarIndex]) return;
  cs::GameObject& car = *CarsList[CarIndex];
  playerController = car.GetComponent<PlayerController>();
  if (auto* c = cam.get()) c->SetTarget(&car);
  if (ModeName == GameMode::Normal) {
    if (currlevel && currlevel->vehiclePos) {
      car.transform().localPosition = currlevel->vehiclePos->transform().localPosition;
      car.transform().SetLocalEulerAngles(currlevel->vehiclePos->transform().localEulerAngles());
    }
    if (currlevel) currentCheckPoint = currlevel->endingPos;
    if (currentCheckPoint)
      distanceFromCheckPoint =
          CalculateDistance(car.transform().position(), currentCheckPoint->transform().position());
  } else if (startingPointEndless) {
    car.transform().localPosition = startingPointEndless->transform().localPosition + glm::vec3(0, 5, 0);
    car.transform().SetLocalEulerAngles(startingPointEndless->transform().localEulerAngles());
  }
  car.SetActive(true);
  if (auto* c = cam.get()) c->Snap();
}

void GameManager::Update() {
  if (!isGameStarted || isGameOver || isGameComplete) return;
  UIManager* ui = uiManager.get();
  if (currentTime < 0.1f) {
    StartRoutine(LevelFail());
    if (ui) ui->DisplayElapsedTime(0, 0);
    isGameOver = true;
  }
  if (isFuelEmpty && !isGameComplete) {
    if (ui) ui->StartRoutine(ui->DisplayText("You Ran Out Of Fuel"));
    StartRoutine(LevelFail());
    isGameOver = true;
  }
  currentTime -= cs::Time::deltaTime();
  minutes = std::floor(currentTime / 60.0f);
  seconds = std::floor(currentTime - 60.0f * minutes);
  CalculateRemainingFuel();
  if (ui) ui->DisplayElapsedTime(minutes, seconds);
}

cs::Routine GameManager::ProgressBar() {
  while (!isGameOver) {
    co_await cs::Until([this] { return isGameStarted; });
    cs::GameObject* car = playerController ? &playerController->gameObject() : nullptr;
    if (car && currentCheckPoint) {
      remainingDistance =
          CalculateDistance(car->transform().position(), currentCheckPoint->transform().position());
      barValue = (distanceFromCheckPoint - remainingDistance) / distanceFromCheckPoint;
      if (auto* ui = uiManager.get())
        if (auto* bar = ui->barFillImage.get()) bar->SetFillAmount(barValue);
    }
    co_await cs::EndOfFrame();
  }
}

cs::Routine GameManager::LevelComplete() {
  if (isGameOver || isGameComplete) co_return;
  SetStarCount();
  if (auto* ui = uiManager.get()) ui->RewardUserOnLevelComplete();
  isGameComplete = true;
  UnlockLevel();
  co_await cs::Seconds(1.0);
  if (auto* ads = AdsManager::Instance) {
    ads->OnGameComplete();
    ads->SetEvent("level_completed_" + std::to_string(levelNo));
  }
  co_await cs::Seconds(2.0);
  if (auto* ui = uiManager.get()) {
    Show(ui->BtnsPanel, false);
    Show(ui->levelClearPanel, true);
    ui->StartRoutine(ui->EnableLevelCompleteStars());
  }
}

cs::Routine GameManager::LevelFail() {
  if (isGameOver || isGameComplete) co_return;
  isGameOver = true;
  if (auto* ads = AdsManager::Instance) ads->SetEvent("level_failed_" + std::to_string(levelNo));
  co_await cs::Seconds(2.5);
  if (auto* ui = uiManager.get()) {
    Show(ui->BtnsPanel, false);
    Show(ui->gameOverPanel, true);
    if (ModeName == GameMode::Endless) {
      ShowOwner(ui->finalHighScoreText, true);
      SetLabel(ui->finalHighScoreText, "High Score : " + std::to_string(HighScore()));
      Constants::SetTotalScore(temp);
    }
    ui->ActivateRewardedVideoMechanism();
  } else if (ModeName == GameMode::Endless) {
    Constants::SetTotalScore(temp);
  }
  cs::Time::SetTimeScale(0.0f);
  SetAudioListener(0.0f);
}

// The grade compares the time left on the clock at completion with the level's limit, best grade
// first: at least half of the limit left earns 5 stars, at least a quarter 3, anything less 2.
// A finished level always earns some stars; the panel carries 5 star objects.
void GameManager::SetStarCount() {
  float limit = currlevel ? currlevel->time : endlessRaceTimer;
  remainingTime = currentTime;
  int grade = remainingTime >= limit * 0.5f ? 5 : remainingTime >= limit * 0.25f ? 3 : 2;
  starCount += grade;
}

void GameManager::UnlockLevel() {
  int current = PlayerPrefs::GetInt(Constants::currentLevelPref, 1);
  if (levelNo >= current) PlayerPrefs::SetInt(Constants::currentLevelPref, current + 1);
}

void GameManager::RespawnCar() {
  if (isGameComplete || isGameOver || !playerController) return;
  cs::GameObject* source = nullptr;
  glm::vec3 point(0.0f);
  if (prevCheckPoint) {
    source = prevCheckPoint.get();
    point = source->transform().position();
  } else if (ModeName == GameMode::Normal) {
    if (currlevel) source = currlevel->vehiclePos.get();
    if (source) point = source->transform().position() + glm::vec3(0, 2, 0);
  } else {
    source = startingPointEndless.get();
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
  isGameOver = false;
  currentTime += 30.0f;
  RespawnCar();
  isFuelEmpty = false;
  if (playerController) fuelValue = playerController->fuelRange;
  SetAudioListener(1.0f);
}

void GameManager::SetAudioListener(float value) {
  cs::AudioListener::SetVolume(value);
}

float GameManager::CalculateDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(a, b);
}

void GameManager::CallCheckPointReached(cs::GameObject& pos) {
  UIManager* ui = uiManager.get();
  if (ModeName == GameMode::Endless) {
    float bonus = cs::Random::Range(10.0f, 20.0f);
    currentTime += bonus;
    if (ui)
      ui->StartRoutine(ui->DisplayText("CheckPoint Reached !! " +
                                       std::to_string(static_cast<int>(std::ceil(bonus))) +
                                       " seconds added!!"));
    temp += cs::Random::Range(30, 65);
    if (ui) ui->DisplayHighScoreText(temp);
    SetHighScore(temp);
    currentCheckPoint = &pos;
    Show(prevCheckPoint, true);
  }
  prevCheckPoint = &pos;
  if (ui) ui->StartRoutine(ui->ShowRandomMotivationMessage());
  pos.SetActive(false);
}

void GameManager::AddFuel(cs::GameObject& fuelCan) {
  Show(prevCan, true);
  prevCan = &fuelCan;
  if (playerController) fuelValue = playerController->fuelRange;
  if (auto* ui = uiManager.get()) ui->StartRoutine(ui->DisplayText("Fuel Added. Carry On"));
  fuelCan.SetActive(false);
}

void GameManager::CalculateRemainingFuel() {
  if (fuelValue <= 0.0f) isFuelEmpty = true;
  UIManager* ui = uiManager.get();
  if (ui && ui->isRacePressed) {
    // Whole ticks of game time since the last burn; the rest waits for the next frame.
    fuelClock_ += cs::Time::deltaTime();
    double ticks = std::floor(fuelClock_ / kFuelTick + 1e-6);
    fuelClock_ -= ticks * kFuelTick;
    fuelValue -= static_cast<float>(ticks) * fuelValToDecrement;
  }
  if (ui && playerController) ui->DisplayFuelLimits(fuelValue, playerController->fuelRange);
}

void GameManager::PoolObject() {
  for (int i = 0; i < amountToPool; ++i) {
    int pick = cs::Random::Range(0, static_cast<int>(trackPrefabs.size()));
    cs::GameObject* piece = cs::Engine::Current().Instantiate(trackPrefabs[pick]);
    piece->SetActive(false);
    tracksToPool.push_back(piece);
  }
  for (std::size_t i = 0; i < tracksToPool.size(); ++i)
    if (auto* piece = tracksToPool[i].get()) piece->SetName("G" + std::to_string(i));
}

void GameManager::SetTrack(cs::GameObject* pos, cs::GameObject* go) {
  int count = static_cast<int>(tracksToPool.size());
  if (isFirstTime) {
    int first = EndlessTrack::FirstPiece(tracksToPool);
    if (first < 0) return;
    newTrack = tracksToPool[first];
    isFirstTime = false;
    // The piece under the car must not be the next one drawn, or the road would leave from under
    // it; the pool's last entry never is.
    if (first < count - 1) trackIndex = first;
  } else {
    trackIndex = EndlessTrack::RandomTrack(count, trackIndex);
    newTrack = tracksToPool[trackIndex];
  }
  cs::GameObject* piece = newTrack.get();
  if (!piece) return;
  UIManager* ui = uiManager.get();
  if (auto* boss = piece->GetComponent<BossModeProperties>()) {
    boss->SetBossModeProperties();
    if (ui) ui->StartRoutine(ui->ShowBossModeText());
  } else {
    ResetBossModeValues();
  }
  spawnedTrack = piece->GetComponentInChildren<SpawnNextTrackEvent>(true);
  if (spawnedTrack && spawnedTrack->checkPoint) currentCheckPoint = spawnedTrack->checkPoint;
  Show(previousTrack, true);
  if (go) {
    previousTrack = go;
    go->SetActive(false);
  }
  if (pos) piece->transform().SetPosition(pos->transform().position());
  piece->SetActive(true);
  if (playerController && currentCheckPoint)
    distanceFromCheckPoint = CalculateDistance(playerController->transform().position(),
                                               currentCheckPoint->transform().position());
}

void GameManager::CallNextTrackEvent() {
  spawnNextTrack.Invoke();
}

// A boss section placed while another one runs keeps the race clock parked where it was: parking
// the first section's remainder instead would hand the player that short time back as the race clock.
void GameManager::SetBossMode(BossMode mode, float timer) {
  bossMode = mode;
  if (!shouldStartBossMode) tempCurrentTime = currentTime;
  currentTime = timer;
  shouldStartBossMode = true;
}

// Only a running section has a parked clock to bring back.
void GameManager::ResetBossModeValues() {
  if (!shouldStartBossMode) return;
  shouldStartBossMode = false;
  currentTime = tempCurrentTime;
}

int GameManager::HighScore() const {
  return PlayerPrefs::GetInt(Constants::endlessHighScorePref, 0);
}

void GameManager::SetHighScore(int value) {
  if (value > HighScore()) PlayerPrefs::SetInt(Constants::endlessHighScorePref, value);
}

}  // namespace game
