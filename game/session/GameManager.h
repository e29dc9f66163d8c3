#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/session/EndlessTrack.h"
#include "game/session/FuelTank.h"
#include "game/session/LevelSetup.h"
#include "game/session/RaceClock.h"
#include "game/session/SessionEvents.h"
#include "game/session/SessionPhase.h"

namespace game {

// One play session of the gameplay scene: owns the level set-up, the race clock, the fuel tank
// and the endless road, moves the session through its phases, and tells the interface what to
// show through its events.
class GameManager : public cs::Component {
 public:
  using SpawnNextTrack = EndlessTrack::SpawnNextTrack;

  static GameManager* instance;

  LevelSetup setup;
  RaceClock clock;
  FuelTank fuel;
  EndlessTrack endless;
  SessionEvents events;

  // The fields other components read, under their own names; the phase is changed by SetPhase only.
  const bool& isGameStarted = started_;
  const bool& isGameComplete = complete_;
  const bool& isGameOver = over_;
  GameMode& ModeName = setup.ModeName;
  int& levelNo = setup.levelNo;
  int& coinsToReward = setup.coinsToReward;
  cs::Ref<Level>& currlevel = setup.currlevel;
  cs::Ref<PlayerController>& playerController = setup.playerController;
  cs::Ref<cs::ChaseCamera>& cam = setup.cam;
  std::vector<cs::Ref<cs::GameObject>>& CarsList = setup.CarsList;
  std::vector<cs::Ref<cs::GameObject>>& LevelList = setup.LevelList;
  float& currentTime = clock.currentTime;

  // --- progress, checkpoints and the run's results
  cs::Ref<cs::GameObject> currentCheckPoint;
  float distanceFromCheckPoint = 0.0f;
  float remainingDistance = 0.0f;
  float barValue = 0.0f;
  cs::Ref<cs::GameObject> prevCheckPoint;
  cs::Ref<cs::GameObject> prevCan;
  int temp = 0;  // the endless run's score
  glm::vec3 respawnPoint{0.0f};
  float remainingTime = 0.0f;
  int starCount = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  SessionPhase phase() const { return phase_; }
  // The one place the phase, and the flags read from it, change.
  void SetPhase(SessionPhase phase);
  // The start countdown is over: a session still counting down starts racing.
  void StartRace();

  // The end sequences; a second start, or a start after the other one, changes nothing.
  cs::Routine LevelComplete();
  cs::Routine LevelFail(FailReason reason = FailReason::HurdleHit);

  int GetStarCount() const { return starCount; }
  void SetStarCount();
  void UnlockLevel();
  void RespawnCar();
  void RewardedVideoCB();
  void SetAudioListener(float value);
  static float CalculateDistance(const glm::vec3& a, const glm::vec3& b);

  // --- checkpoints and fuel, in both modes
  void CallCheckPointReached(cs::GameObject& pos);
  void AddFuel(cs::GameObject& fuelCan);
  void CalculateRemainingFuel();
  int HighScore() const;
  void SetHighScore(int value);  // stored only when above the saved best

  // --- the endless road (EndlessTrack), with the race clock it parks
  void PoolObject() { endless.PoolObject(); }
  void SetTrack(cs::GameObject* pos, cs::GameObject* go);
  void CallNextTrackEvent() { endless.spawnNextTrack.Invoke(); }
  void SetBossMode(BossMode mode, float timer) { endless.SetBossMode(mode, timer, clock); }
  void ResetBossModeValues() { endless.ResetBossModeValues(clock); }

 private:
  bool Ended() const { return phase_ == SessionPhase::Completed || phase_ == SessionPhase::Failed; }
  void MeasureToCheckPoint();
  cs::Routine ProgressBar();

  SessionPhase phase_ = SessionPhase::Countdown;
  bool started_ = false;
  bool complete_ = false;
  bool over_ = false;
};

}  // namespace game
