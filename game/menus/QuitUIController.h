#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SoundController;

// The yes and no buttons of an exit dialog.
class QuitUIController : public cs::Component {
 public:
  cs::Ref<SoundController> soundController;
  cs::ClipPtr clickClip;  // kept with the dialog; the click comes from the audio controller

  void Start() override;
  void YesPressed();
  void NoPressed();
};

}  // namespace game
