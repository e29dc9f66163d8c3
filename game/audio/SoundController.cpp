/*
 * Plays the game's music and effects through two audio sources: the object's own for music,
 * jingles and the siren, and a second, added in Awake, for one-shots. UseSynthesisedClips fills
 * the clip members from the bank at once, over later frames, or each at its first play. Music
 * asked for before its clip exists is remembered, and Update starts it when the clip arrives.
 */
#include "game/audio/SoundController.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/settings/Constants.h"

namespace game {

SoundController* SoundController::instance = nullptr;

// When true, UseSynthesisedClips blocks until the bank has made everything; when false, Update
// collects clips as they appear.
bool SoundController::waitForClips = true;

void SoundController::Click() {
  if (auto* sound = instance) sound->ButtonSoundPlay();
}

void SoundController::Click(const cs::Ref<SoundController>& found) {
  if (auto* sound = found.get()) sound->ButtonSoundPlay();
}

std::array<cs::ClipPtr*, ClipBank::kCount> SoundController::Clips() {
  // The order must be the bank's, since position i receives clip i. Pointers to the members let
  // callers both fill them and find a clip's index from its address.
  return {&menu_music_clip, &ingame_music_clip, &btn_sound_clip, &In_Game_Siren,
          &level_complete,  &game_over,         &wrongParking,   &rightParking,
          &timerCounter,    &finalTimeCounter,  &carCrash,       &starsCollect};
}

void SoundController::UseSynthesisedClips() {
  std::array<cs::ClipPtr*, ClipBank::kCount> clips = Clips();
  onFirstPlay_ = !ClipBank::heard();
  if (onFirstPlay_) {
    allClips_ = true;  // nothing for Update to take
  } else if (waitForClips) {
    for (int i = 0; i < ClipBank::kCount; ++i) *clips[i] = ClipBank::Make(i);
    allClips_ = true;
  } else {
    allClips_ = TakeMadeClips();
  }
}

bool SoundController::TakeMadeClips() {
  bool all = true;
  std::array<cs::ClipPtr*, ClipBank::kCount> clips = Clips();
  for (int i = 0; i < ClipBank::kCount; ++i) {
    // A member that is already set is kept. The loop goes on past a missing clip, so later ones
    // are still picked up.
    if (!*clips[i]) *clips[i] = ClipBank::Made(i);
    all = all && *clips[i];
  }
  return all;
}

void SoundController::TakeOnFirstPlay(cs::ClipPtr& clip) {
  if (clip || !onFirstPlay_) return;
  std::array<cs::ClipPtr*, ClipBank::kCount> clips = Clips();
  // Compares addresses, so the argument must be one of the members itself; a copy would not be
  // found and would give index 12, past the end.
  auto index = std::find(clips.begin(), clips.end(), &clip) - clips.begin();
  clip = ClipBank::Make(static_cast<int>(index));
}

void SoundController::Update() {
  if (allClips_) return;
  allClips_ = TakeMadeClips();
  // The pointer leads to the member just filled above. Once every clip is taken nothing can be
  // pending, so the early return misses no music.
  if (pendingMusic_ && *pendingMusic_) PlayClip(*pendingMusic_, pendingLoop_);
}

void SoundController::Awake() {
  if (!instance) {
    instance = this;
    cs::Engine::Current().DontDestroyOnLoad(&gameObject());
  } else {
    // A second controller removes its own object and leaves the first in charge.
    cs::Engine::Current().Destroy(&gameObject());
  }
  cs::AudioListener::SetPause(false);
  cs::AudioListener::SetVolume(1.0f);
  // A source's one-shots take its volume too; theirs must not follow the music's level.
  effects_ = gameObject().AddComponent<cs::AudioSource>();
}

void SoundController::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving controller.
  if (instance == this) instance = nullptr;
}

cs::AudioSource* SoundController::Source() const {
  return GetComponent<cs::AudioSource>();
}

void SoundController::ApplyMusicVolume() {
  // The setting is a percentage: 70 becomes 0.7.
  if (auto* source = Source()) source->volume = static_cast<float>(Constants::GetMusicVolume()) / 100.0f;
}

void SoundController::PlayClip(cs::ClipPtr& clip, bool loop) {
  TakeOnFirstPlay(clip);
  // The latest request wins: any music still waiting for its clip is dropped.
  pendingMusic_ = nullptr;
  if (!clip) {  // not made yet: Update starts it once it is
    pendingMusic_ = &clip;
    pendingLoop_ = loop;
    return;
  }
  ApplyMusicVolume();
  if (auto* source = Source()) {
    source->clip = clip;
    source->loop = loop;
    source->Play();
  }
}

void SoundController::OneShot(cs::ClipPtr& clip) {
  // Unlike music, an effect is not remembered for later if its clip is missing.
  if (!Constants::isSoundOn()) return;
  TakeOnFirstPlay(clip);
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
    // Without this, Update would start the waiting music after it had been switched off.
    pendingMusic_ = nullptr;
    source->Stop();
  }
}

void SoundController::LevelCompleteSound() {
  // The jingle takes over the music's source, so it obeys the music setting and not the sound one.
  if (!Constants::isMusicOn()) return;
  if (auto* source = Source()) source->Stop();
  PlayClip(level_complete, false);
}

void SoundController::GameOverSound() {
  if (Constants::isMusicOn()) PlayClip(game_over, false);
}

void SoundController::IngamePoliceSiren() {
  cueSounded.Invoke(SoundCue::Siren);
  // Keeps the source's current loop flag: true after music, false after a jingle.
  if (auto* source = Source()) PlayClip(In_Game_Siren, source->loop);
}

void SoundController::ButtonSoundPlay() {
  OneShot(btn_sound_clip);
}
void SoundController::RightParking() {
  // Raised before OneShot looks at the sound setting, so listeners get the cue even with sound
  // off.
  cueSounded.Invoke(SoundCue::Chime);
  OneShot(rightParking);
}
void SoundController::WrongParking() {
  OneShot(wrongParking);
}
void SoundController::TimeCounter() {
  cueSounded.Invoke(SoundCue::Beep);
  OneShot(timerCounter);
}
void SoundController::FinalTimerCounter() {
  cueSounded.Invoke(SoundCue::LongBeep);
  OneShot(finalTimeCounter);
}
void SoundController::StarsSoundPlay() {
  OneShot(starsCollect);
}
void SoundController::CarCrashSoundPlay() {
  OneShot(carCrash);
}

}  // namespace game
