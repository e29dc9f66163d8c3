#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SoundController;

// The immediate scene operations shared by the result panels: no loading panel, no wait.
class BaseUI : public cs::Component {
 public:
  cs::Ref<SoundController> soundController;  // found when the component starts; may be empty

  void Start() override;

  void Replay();
  void Home();
  void Resume();
  void StoreBtnClicked();

 private:
  void ButtonSoundAndMusicLoop();
};

}  // namespace game
