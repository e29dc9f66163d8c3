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

class Parking;
class Playercontroller;

// One play session of the gameplay scene: owns the level set-up, the start countdown, the race
// clock, the fuel tank, the endless road, the payout and the one route to each result. The bay and
// the car report to it; it tells whoever shows the race what to show through its events, and runs
// the same with no interface at all.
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
  // Set by the scene builder when a cut-scene plays first: the countdown waits for IntroEnded.
  bool waitsForIntro = false;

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
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  SessionPhase phase() const { return phase_; }
  // The one place the phase, and the flags read from it, change.
  void SetPhase(SessionPhase phase);
  // The cut-scene has ended (or was skipped): the countdown starts.
  void IntroEnded();
  // The start countdown is over: a session still counting down starts racing.
  void StartRace();
  // The bay reports its park here; the session decides what it is worth.
  void WatchBay(Parking& bay);
  // A drop-off marks the session complete without the completion sequence.
  void WatchDropOff(Playercontroller& dropOff);

  // The end sequences; a second start, or a start after the other one, changes nothing.
  cs::Routine LevelComplete();
  cs::Routine LevelFail(FailReason reason = FailReason::HurdleHit);

  int GetStarCount() const { return starCount; }
  // Adds this run's grade to starCount rather than setting it (the panel reads the sum).
  void SetStarCount();
  void UnlockLevel();
  void RespawnCar();
  void RewardedVideoCB();
  // The double-reward video was watched: the level's coins are paid a second time.
  void PayDoubleReward();
  void SetAudioListener(float value);
  static float CalculateDistance(const glm::vec3& a, const glm::vec3& b);

  // --- checkpoints and fuel, in both modes
  void CallCheckPointReached(cs::GameObject& pos);
  void AddFuel(cs::GameObject& fuelCan);
  // Burns fuel for the frame and reports what is left; it calculates nothing it returns.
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
  void WatchCar();
  void BeginCountdown();
  void CountdownStep(const char* label);
  cs::Routine Countdown();
  cs::Routine ProgressBar();

  SessionPhase phase_ = SessionPhase::Intro;
  bool started_ = false;
  bool complete_ = false;
  bool over_ = false;
};

}  // namespace game
