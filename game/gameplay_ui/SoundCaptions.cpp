/*
 * Shows a caption for each cue the sound controller signals, and counts down in Update until the
 * card is hidden again. Start subscribes once the controller is handed over, and OnDestroy takes
 * that listener off.
 */
#include "game/gameplay_ui/SoundCaptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/common/UiRefs.h"
#include "game/settings/Constants.h"

namespace game {

const char* SoundCaptions::Caption(SoundCue cue) {
  switch (cue) {
    case SoundCue::Chime:
      return "CHIME";
    case SoundCue::Siren:
      return "SIREN";
    case SoundCue::Beep:
      return "BEEP";
    case SoundCue::LongBeep:
      return "LONG BEEP";
  }
  return "";
}

void SoundCaptions::Start() {
  if (auto* shown = card.get()) shown->SetActive(false);
  WithSoundController([this](SoundController& sound) {
    sound_ = &sound;
    // The listener holds a reference it checks on each cue, so a cue arriving after this component
    // is gone does nothing.
    listener_ = sound.cueSounded.AddListener([self = cs::Ref<SoundCaptions>(this)](SoundCue cue) {
      if (auto* live = self.get()) live->Show(cue);
    });
  });
}

void SoundCaptions::OnDestroy() {
  if (auto* sound = sound_.get()) sound->cueSounded.RemoveListener(listener_);
}

void SoundCaptions::Show(SoundCue cue) {
  // Read on each cue, so a changed setting counts from the next one.
  if (!Constants::GetSoundCaptions()) return;
  SetLabel(caption, Caption(cue));
  if (auto* shown = card.get()) shown->SetActive(true);
  // A new cue restarts the full time, even halfway through the last caption.
  left_ = kShown;
}

void SoundCaptions::Update() {
  if (left_ <= 0.0f) return;
  left_ -= cs::Time::unscaledDeltaTime();
  if (left_ <= 0.0f)
    if (auto* shown = card.get()) shown->SetActive(false);
}

}  // namespace game
