#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace cs {
class ChaseCamera;
}

namespace game {

class Level;
class PlayerController;
class UIManager;
class SpawnNextTrackEvent;

enum class GameMode { Endless = 0, Normal = 1 };
enum class BossMode { Bridges = 0, RampJumps = 1 };

// One play session of the gameplay scene: reads the player's choices, puts the chosen car on
// the chosen level, runs the race clock and the fuel, and ends the session in completion or failure.
class GameManager : public cs::Component {
 public:
  using SpawnNextTrack = cs::UIEvent<>;

  // Fuel is burnt per tick of this length of game time, so the burn does not follow the frame rate.
  static constexpr double kFuelTick = 1.0 / 60.0;

  std::vector<cs::Ref<cs::GameObject>> CarsList;
  std::vector<cs::Ref<cs::GameObject>> LevelList;
  cs::Ref<PlayerController> playerController;
  cs::Ref<cs::ChaseCamera> cam;
  cs::Ref<Level> currlevel;
  static GameManager* instance;
  cs::Ref<UIManager> uiManager;
  bool testingCar = false;
  bool isGameComplete = false;
  bool isGameOver = false;
  bool isGameStarted = false;
  int coinsToReward = 0;
  cs::Ref<cs::GameObject> currentCheckPoint;
  int levelNo = 0;
  int carValue = 0;

  // --- endless track chain (its operations live with the endless pieces)
  std::vector<cs::Ref<cs::GameObject>> tracksToPool;
  int amountToPool = 10;
  std::vector<cs::Prefab> trackPrefabs;

  float endlessRaceTimer = 40.0f;
  float currentTime = 0.0f;
  float barValue = 0.0f;
  float distanceFromCheckPoint = 0.0f;
  float fuelValue = 100.0f;
  bool isFuelEmpty = false;
  // Burnt per 1/60 s of game time while the accelerator is held.
  float fuelValToDecrement = 0.4f;
  int temp = 0;
  bool shouldStartBossMode = false;
  GameMode ModeName = GameMode::Normal;
  SpawnNextTrack spawnNextTrack;
  BossMode bossMode = BossMode::Bridges;
  cs::Ref<cs::GameObject> startingPointEndless;
  cs::Ref<cs::GameObject> trackStartingPoint;
  int trackIndex = 0;
  cs::Ref<SpawnNextTrackEvent> spawnedTrack;
  float remainingDistance = 0.0f;
  bool isFirstTime = true;
  cs::Ref<cs::GameObject> newTrack;
  cs::Ref<cs::GameObject> previousTrack;
  float tempCurrentTime = 0.0f;
  cs::Ref<cs::GameObject> prevCheckPoint;
  cs::Ref<cs::GameObject> prevCan;
  int CarIndex = 0;
  glm::vec3 respawnPoint{0.0f};
  float remainingTime = 0.0f;
  int starCount = 0;
  float minutes = 0.0f;
  float seconds = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The end sequences; a second start, or a start after the other one, changes nothing.
  cs::Routine LevelComplete();
  cs::Routine LevelFail();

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

  // --- the endless track chain
  void PoolObject();
  void SetTrack(cs::GameObject* pos, cs::GameObject* go);
  void CallNextTrackEvent();
  void SetBossMode(BossMode mode, float timer);
  void ResetBossModeValues();

 private:
  void CarEnable();
  void CheckLevelToEnable();
  void SetCarProperties();
  cs::Routine ProgressBar();

  double fuelClock_ = 0.0;  // game time not yet burnt, below one tick
};

}  // namespace game
