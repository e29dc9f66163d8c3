#pragma once

// The audio controller is optional: a scene without one runs silent. Its header arrives with the
// audio work; until then every sound step of the gameplay interface is skipped.
#if __has_include("game/audio/SoundController.h")
#include "game/audio/SoundController.h"

namespace game {
template <class Step>
void WithSoundController(Step&& step) {
  if (auto* sound = SoundController::instance) step(*sound);
}
}  // namespace game
#else
namespace game {
class SoundController;
template <class Step>
void WithSoundController(Step&&) {}
}  // namespace game
#endif
