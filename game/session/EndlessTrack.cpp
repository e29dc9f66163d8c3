#include "game/session/EndlessTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/session/BossModeProperties.h"
#include "game/session/RaceClock.h"
#include "game/session/SpawnNextTrackEvent.h"

namespace game {

void EndlessTrack::PoolObject() {
  for (int i = 0; i < amountToPool; ++i) {
    int pick = cs::Random::Range(0, static_cast<int>(trackPrefabs.size()));
    cs::GameObject* piece = cs::Engine::Current().Instantiate(trackPrefabs[pick]);
    piece->SetActive(false);
    tracksToPool.push_back(piece);
  }
  for (std::size_t i = 0; i < tracksToPool.size(); ++i)
    if (auto* piece = tracksToPool[i].get()) piece->SetName("G" + std::to_string(i));
}

cs::GameObject* EndlessTrack::SetTrack(cs::GameObject* pos, cs::GameObject* go, RaceClock& clock) {
  int count = static_cast<int>(tracksToPool.size());
  if (isFirstTime) {
    int first = FirstPiece(tracksToPool);
    if (first < 0) return nullptr;
    newTrack = tracksToPool[first];
    isFirstTime = false;
    // The piece under the car must not be the next one drawn, or the road would leave from under
    // it; the pool's last entry never is.
    if (first < count - 1) trackIndex = first;
  } else {
    trackIndex = RandomTrack(count, trackIndex);
    newTrack = tracksToPool[trackIndex];
  }
  cs::GameObject* piece = newTrack.get();
  if (!piece) return nullptr;
  if (auto* boss = piece->GetComponent<BossModeProperties>())
    boss->SetBossModeProperties();
  else
    ResetBossModeValues(clock);
  spawnedTrack = piece->GetComponentInChildren<SpawnNextTrackEvent>(true);
  if (auto* fired = previousTrack.get()) fired->SetActive(true);
  if (go) {
    previousTrack = go;
    go->SetActive(false);
  }
  if (pos) piece->transform().SetPosition(pos->transform().position());
  piece->SetActive(true);
  return piece;
}

// A boss section placed while another one runs keeps the race clock parked where it was: parking
// the first section's remainder instead would hand the player that short time back as the race clock.
void EndlessTrack::SetBossMode(BossMode mode, float timer, RaceClock& clock) {
  bossMode = mode;
  if (!shouldStartBossMode) tempCurrentTime = clock.currentTime;
  clock.currentTime = timer;
  shouldStartBossMode = true;
}

// Only a running section has a parked clock to bring back.
void EndlessTrack::ResetBossModeValues(RaceClock& clock) {
  if (!shouldStartBossMode) return;
  shouldStartBossMode = false;
  clock.currentTime = tempCurrentTime;
}

int EndlessTrack::RandomTrack(int poolSize, int previous) {
  int i = 0;
  do i = cs::Random::Range(0, poolSize - 1);
  while (i == previous);
  return i;
}

int EndlessTrack::FirstPiece(const std::vector<cs::Ref<cs::GameObject>>& pool) {
  int first = -1;
  for (std::size_t i = 0; i < pool.size(); ++i)
    if (pool[i] && !pool[i]->GetComponent<BossModeProperties>()) first = static_cast<int>(i);
  return first;
}

std::string EndlessTrack::CheckSettings(int amountToPool, std::size_t templates) {
  if (templates == 0) return "there are no track pieces to build the road from";
  if (amountToPool < kMinPool)
    return "the pool holds " + std::to_string(amountToPool) + " pieces; it needs at least " +
           std::to_string(kMinPool) + " for the random draw to find a new one";
  return {};
}

std::string EndlessTrack::CheckPool(const std::vector<cs::Ref<cs::GameObject>>& pool) {
  int first = FirstPiece(pool);
  if (first < 0) return "every piece of the pool is a boss section; the road needs an ordinary first piece";
  auto* trigger = pool[first]->GetComponentInChildren<SpawnNextTrackEvent>(true);
  if (!trigger) return "the first piece \"" + pool[first]->name() + "\" has no spawn trigger";
  if (!trigger->checkPoint)
    return "the first piece \"" + pool[first]->name() + "\" has no checkpoint to head for";
  return {};
}

}  // namespace game
