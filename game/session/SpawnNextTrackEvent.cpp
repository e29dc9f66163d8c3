#include "game/session/SpawnNextTrackEvent.h"

#include "engine/physics/Collider.h"
#include "game/session/GameManager.h"

namespace game {

void SpawnNextTrackEvent::OnTriggerEnter(cs::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || collided) return;
  auto* gm = GameManager::instance;
  if (!gm) return;
  // The handler takes itself off the event once it has run, so each entry places one piece.
  auto id = std::make_shared<GameManager::SpawnNextTrack::ListenerId>();
  cs::Ref<SpawnNextTrackEvent> self(this);
  *id = gm->endless.spawnNextTrack.AddListener([self, id] {
    auto* manager = GameManager::instance;
    if (auto* trigger = self.get(); trigger && manager)
      manager->SetTrack(trigger->nextPoint.get(), &trigger->gameObject());
    if (manager) manager->endless.spawnNextTrack.RemoveListener(*id);
  });
  gm->CallNextTrackEvent();
}

}  // namespace game
