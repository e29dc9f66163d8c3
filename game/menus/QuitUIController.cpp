/*
 * Plays the click for either answer of the exit dialog and quits on yes. No does nothing further
 * here, so hiding the dialog is not its job.
 */
#include "game/menus/QuitUIController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundController.h"

namespace game {

void QuitUIController::Start() {
  soundController = cs::Engine::Current().FindObjectOfType<SoundController>(true);
}

void QuitUIController::YesPressed() {
  SoundController::Click(soundController);
  cs::Application::Quit();
}

void QuitUIController::NoPressed() {
  SoundController::Click(soundController);
}

}  // namespace game
