#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
}

namespace game {

// A full-screen image whose opacity is faded in steps, one a frame, for the intro's cuts.
class ScreenFaderSB : public cs::Component {
 public:
  static ScreenFaderSB* SF_Instance;  // the fader started last

  cs::Ref<cs::Image> FaderImage;
  bool IsFadeIn = false;
  bool IsFadeOut = false;
  float speed = 1.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Each takes its first step at once and goes on every frame until it reaches its end value;
  // starting one ends the other.
  void FadeIn();
  void FadeOut();

 private:
  // A fixed part keeps fades moving while the game is frozen.
  float Step() const;
};

}  // namespace game
