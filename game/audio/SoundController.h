#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/audio/ClipBank.h"

namespace cs {
class AudioSource;
}

namespace game {

// The sounds that tell the player something, which a player who cannot hear them is shown too.
enum class SoundCue { Chime, Siren, Beep, LongBeep };

// The one persistent audio object: menu and in-game music, the short interface and driving sounds
// and the level-end jingles, each gated by the player's music or sound switch at the moment of the
// call. Music and jingles replace the clip of its object's AudioSource, at the player's music
// volume; short sounds are one-shots layered over it from a second source of the same object, at
// the effects volume.
class SoundController : public cs::Component {
 public:
  static SoundController* instance;

  cs::ClipPtr menu_music_clip;
  cs::ClipPtr ingame_music_clip;
  cs::ClipPtr btn_sound_clip;
  cs::ClipPtr In_Game_Siren;
  cs::ClipPtr level_complete;
  cs::ClipPtr game_over;
  cs::ClipPtr wrongParking;
  cs::ClipPtr rightParking;
  cs::ClipPtr timerCounter;
  cs::ClipPtr finalTimeCounter;
  cs::ClipPtr carCrash;
  cs::ClipPtr starsCollect;

  // Fired by each call that plays a cue, whether or not the sound switch lets it be heard: the
  // cue's visual twin hangs on the same call as its sound.
  cs::Signal<SoundCue> cueSounded;

  // The button click of the live controller, when there is one.
  static void Click();
  // The button click of a controller a screen looked up when it started, when it found one.
  static void Click(const cs::Ref<SoundController>& found);

  // Runs that must replay alike (headless, tests) wait for a clip they need; a window does not: it
  // takes the clips made so far, and music asked for before its clip is made begins once it is.
  static bool waitForClips;

  // Sets the clips to the game's synthesised sounds (ClipBank): every one, waiting for those not
  // made yet, or with waitForClips off those made so far; Update takes the rest as they come.
  // When nobody hears them (ClipBank::heard), each is taken when it is first played instead.
  void UseSynthesisedClips();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void MenuMusicPlay();
  void IngameMusicPlay();
  void StopMusicCheck();
  void LevelCompleteSound();
  void GameOverSound();
  void IngamePoliceSiren();
  void ButtonSoundPlay();
  void RightParking();
  void WrongParking();
  void TimeCounter();
  void FinalTimerCounter();
  void StarsSoundPlay();
  void CarCrashSoundPlay();
  // The music volume setting reaches what is playing now.
  void ApplyMusicVolume();

 private:
  cs::AudioSource* Source() const;
  std::array<cs::ClipPtr*, ClipBank::kCount> Clips();  // in ClipBank's order
  bool TakeMadeClips();                                // true once every clip is set
  void TakeOnFirstPlay(cs::ClipPtr& clip);             // `clip` is one of the clip fields
  // `clip` is one of the clip fields, so a clip not made yet can be started once it is.
  void PlayClip(cs::ClipPtr& clip, bool loop);
  void OneShot(cs::ClipPtr& clip);

  cs::Ref<cs::AudioSource> effects_;
  cs::ClipPtr* pendingMusic_ = nullptr;  // asked for before it was made
  bool pendingLoop_ = false;
  bool allClips_ = false;
  bool onFirstPlay_ = false;
};

}  // namespace game
