#include "game/audio/SoundController.h"

#include <array>
#include <iterator>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/art/StockClips.h"
#include "game/settings/Constants.h"

namespace game {

SoundController* SoundController::instance = nullptr;

namespace {

// Synthesising the loops takes a moment, so every controller of the process shares one set, made
// a few at a time while the menu loads.
using Maker = cs::ClipPtr (*)(std::string);
constexpr Maker kMakers[] = {
    StockClips::CalmLoop,      StockClips::DrivingLoop, StockClips::Click, StockClips::Siren,
    StockClips::SuccessJingle, StockClips::FailJingle,  StockClips::Buzz,  StockClips::Chime,
    StockClips::Tick,          StockClips::HighTick,    StockClips::Crash, StockClips::Sparkle,
};
constexpr const char* kNames[] = {
    "menu_music_clip", "ingame_music_clip", "btn_sound_clip", "In_Game_Siren",
    "level_complete",  "game_over",         "wrongParking",   "rightParking",
    "timerCounter",    "finalTimeCounter",  "carCrash",       "starsCollect",
};
constexpr int kClipCount = static_cast<int>(std::size(kMakers));

std::array<cs::ClipPtr, kClipCount>& Made() {
  static std::array<cs::ClipPtr, kClipCount> clips;
  return clips;
}

const cs::ClipPtr& Clip(int i) {
  cs::ClipPtr& clip = Made()[i];
  if (!clip) clip = kMakers[i](kNames[i]);
  return clip;
}

}  // namespace

void SoundController::Click() {
  if (auto* sound = instance) sound->ButtonSoundPlay();
}

void SoundController::Click(const cs::Ref<SoundController>& found) {
  if (auto* sound = found.get()) sound->ButtonSoundPlay();
}

// The music loops come first in the clip list.
constexpr int kMusicClips = 2;

int SoundController::SynthesisSteps() {
  return kMusicClips + 1;
}

void SoundController::Synthesise(int step) {
  if (step >= 0 && step < kMusicClips) {
    Clip(step);
  } else if (step == kMusicClips) {
    for (int i = kMusicClips; i < kClipCount; ++i) Clip(i);
  }
}

void SoundController::UseSynthesisedClips() {
  cs::ClipPtr* fields[] = {&menu_music_clip, &ingame_music_clip, &btn_sound_clip, &In_Game_Siren,
                           &level_complete,  &game_over,         &wrongParking,   &rightParking,
                           &timerCounter,    &finalTimeCounter,  &carCrash,       &starsCollect};
  static_assert(std::size(fields) == kClipCount);
  for (int i = 0; i < kClipCount; ++i) *fields[i] = Clip(i);
}

void SoundController::Awake() {
  if (!instance) {
    instance = this;
    cs::Engine::Current().DontDestroyOnLoad(&gameObject());
  } else {
    cs::Engine::Current().Destroy(&gameObject());
  }
  cs::AudioListener::SetPause(false);
  cs::AudioListener::SetVolume(1.0f);
  // A source's one-shots take its volume too; theirs must not follow the music's level.
  effects_ = gameObject().AddComponent<cs::AudioSource>();
}

void SoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

cs::AudioSource* SoundController::Source() const {
  return GetComponent<cs::AudioSource>();
}

void SoundController::ApplyMusicVolume() {
  if (auto* source = Source()) source->volume = static_cast<float>(Constants::GetMusicVolume()) / 100.0f;
}

void SoundController::PlayClip(const cs::ClipPtr& clip, bool loop) {
  ApplyMusicVolume();
  if (auto* source = Source()) {
    source->clip = clip;
    source->loop = loop;
    source->Play();
  }
}

void SoundController::OneShot(const cs::ClipPtr& clip) {
  if (!Constants::isSoundOn()) return;
  if (auto* effects = effects_.get())
    effects->PlayOneShot(clip, static_cast<float>(Constants::GetSoundVolume()) / 100.0f);
}

void SoundController::MenuMusicPlay() {
  if (auto* source = Source()) source->Stop();
  if (Constants::isMusicOn()) PlayClip(menu_music_clip, true);
}

void SoundController::IngameMusicPlay() {
  if (Constants::isMusicOn()) PlayClip(ingame_music_clip, true);
}

void SoundController::StopMusicCheck() {
  if (Constants::isMusicOn()) {
    MenuMusicPlay();
  } else if (auto* source = Source()) {
    source->Stop();
  }
}

void SoundController::LevelCompleteSound() {
  if (!Constants::isMusicOn()) return;
  if (auto* source = Source()) source->Stop();
  PlayClip(level_complete, false);
}

void SoundController::GameOverSound() {
  if (Constants::isMusicOn()) PlayClip(game_over, false);
}

void SoundController::IngamePoliceSiren() {
  if (auto* source = Source()) PlayClip(In_Game_Siren, source->loop);
}

void SoundController::ButtonSoundPlay() {
  OneShot(btn_sound_clip);
}
void SoundController::RightParking() {
  OneShot(rightParking);
}
void SoundController::WrongParking() {
  OneShot(wrongParking);
}
void SoundController::TimeCounter() {
  OneShot(timerCounter);
}
void SoundController::FinalTimerCounter() {
  OneShot(finalTimeCounter);
}
void SoundController::StarsSoundPlay() {
  OneShot(starsCollect);
}
void SoundController::CarCrashSoundPlay() {
  OneShot(carCrash);
}

}  // namespace game
