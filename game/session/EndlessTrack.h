#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace cs {
class GameObject;
}

namespace game {

class RaceClock;
class SpawnNextTrackEvent;

enum class BossMode { Bridges = 0, RampJumps = 1 };

// The endless road: a pool of track pieces drawn at random and laid one after another, and the
// boss sections among them, which park the race clock for their own short time.
class EndlessTrack {
 public:
  using SpawnNextTrack = cs::Signal<>;
  static constexpr int kMinPool = 3;

  std::vector<cs::Ref<cs::GameObject>> tracksToPool;
  int amountToPool = 10;
  std::vector<cs::Prefab> trackPrefabs;
  float endlessRaceTimer = 40.0f;  // the race clock's start in endless runs
  bool shouldStartBossMode = false;
  SpawnNextTrack spawnNextTrack;
  BossMode bossMode = BossMode::Bridges;
  cs::Ref<cs::GameObject> startingPointEndless;
  cs::Ref<cs::GameObject> trackStartingPoint;
  int trackIndex = 0;
  cs::Ref<SpawnNextTrackEvent> spawnedTrack;
  bool isFirstTime = true;
  cs::Ref<cs::GameObject> newTrack;
  cs::Ref<cs::GameObject> previousTrack;
  float tempCurrentTime = 0.0f;

  void PoolObject();
  // Lays the next piece at `pos`; `go` is the trigger (or start marker) that fired. Returns the
  // piece, or null when there is none to lay.
  cs::GameObject* SetTrack(cs::GameObject* pos, cs::GameObject* go, RaceClock& clock);
  void SetBossMode(BossMode mode, float timer, RaceClock& clock);
  void ResetBossModeValues(RaceClock& clock);

  // Uniform over 0 .. poolSize - 2, never `previous`: the pool's last entry only ever comes first.
  // Needs a pool of at least kMinPool.
  static int RandomTrack(int poolSize, int previous);
  // The last piece of the pool without a boss section, or -1.
  static int FirstPiece(const std::vector<cs::Ref<cs::GameObject>>& pool);
  // Why these settings cannot make a pool, or empty.
  static std::string CheckSettings(int amountToPool, std::size_t templates);
  // Why this pool cannot start a road, or empty.
  static std::string CheckPool(const std::vector<cs::Ref<cs::GameObject>>& pool);
};

}  // namespace game
