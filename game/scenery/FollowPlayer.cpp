/*
 * Looks its target up by tag again every frame, but copies the position only on the object named
 * playerPoint.
 */
#include "game/scenery/FollowPlayer.h"

#include "engine/core/Engine.h"

namespace game {

void FollowPlayer::Start() {
  target = cs::Engine::Current().FindWithTag("Player1");
}

void FollowPlayer::Update() {
  bool isPoint = gameObject().name() == "playerPoint";
  target = cs::Engine::Current().FindWithTag(isPoint ? "Player1" : "cylinder");
  if (!isPoint) return;
  if (auto* t = target.get()) transform().SetPosition(t->transform().position());
}

}  // namespace game
