#pragma once
#include "game/audio/SoundController.h"

namespace game {

// A scene without the persistent sound controller (tests, a direct scene load) runs silent.
template <class Step>
void WithSoundController(Step&& step) {
  if (auto* sound = SoundController::instance) step(*sound);
}

}  // namespace game
