#include "game/session/EndlessTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/session/BossModeProperties.h"
#include "game/session/SpawnNextTrackEvent.h"

namespace game {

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
