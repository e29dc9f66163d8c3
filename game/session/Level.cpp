/*
 * Builds a deferred level's content under its root, clearing the callback first so a repeat call
 * returns.
 */
#include "game/session/Level.h"

#include "engine/core/Engine.h"

namespace game {

void Level::BuildContent() {
  if (!content) return;
  std::function<void()> build = std::move(content);
  content = nullptr;
  cs::Engine::Current().Instantiate([&](cs::GameObject*) {
    build();
    return &gameObject();
  });
}

}  // namespace game
