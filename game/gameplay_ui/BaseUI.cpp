/*
 * Carries out the result panels' replay, home and resume buttons. Each plays the click sound if a
 * controller was found at the start, then undoes any freeze or mute. Replay and home go on to load
 * a scene at once, while resume just closes the panel.
 */
#include "game/gameplay_ui/BaseUI.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/common/SceneNames.h"
#include "game/common/WithSoundController.h"

namespace game {

namespace {
// Undoes all three settings together, so a frozen or silenced panel does not leave the game that
// way.
void RestoreTimeAndSound() {
  cs::Time::SetTimeScale(1.0f);
  cs::AudioListener::SetVolume(1.0f);
  cs::AudioListener::SetPause(false);
}
}  // namespace

void BaseUI::Start() {
  WithSoundController([this](auto& sound) { soundController = &sound; });
}

// The level-end jingle turned looping off; the music that follows needs it back.
void BaseUI::ButtonSoundAndMusicLoop() {
  // A panel whose own Start replaces this one, as LevelCompleteUI's does, leaves the reference
  // empty and gets neither the click nor the loop.
  if (!soundController) return;
  WithSoundController([](auto& sound) {
    sound.ButtonSoundPlay();
    if (auto* source = sound.template GetComponent<cs::AudioSource>()) source->loop = true;
  });
}

void BaseUI::Replay() {
  ButtonSoundAndMusicLoop();
  if (auto* ads = AdsManager::Instance) ads->OnGameComplete();
  RestoreTimeAndSound();
  auto& engine = cs::Engine::Current();
  engine.LoadScene(engine.ActiveScene().buildIndex());
}

void BaseUI::Home() {
  ButtonSoundAndMusicLoop();
  RestoreTimeAndSound();
  cs::Engine::Current().LoadScene(kMainMenuScene);
}

void BaseUI::Resume() {
  if (soundController) WithSoundController([](auto& sound) { sound.ButtonSoundPlay(); });
  RestoreTimeAndSound();
  gameObject().SetActive(false);
}

void BaseUI::StoreBtnClicked() {}

}  // namespace game
