#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/common/WithSoundController.h"

namespace cs {
class Text;
}

namespace game {

// The race's cues written out at the HUD's right edge for a player who cannot hear them: each cue
// the sound controller plays shows its caption under a note sign for a moment, the newest one
// replacing the last, on real time so that it also goes on frozen screens. The settings switch
// them off.
class SoundCaptions : public cs::Component {
 public:
  static constexpr float kShown = 1.5f;  // seconds

  cs::Ref<cs::GameObject> card;  // shown while a caption is
  cs::Ref<cs::Text> caption;

  static const char* Caption(SoundCue cue);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show(SoundCue cue);

  cs::Ref<SoundController> sound_;
  cs::Signal<SoundCue>::ListenerId listener_ = 0;
  float left_ = 0.0f;
};

}  // namespace game
