#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace cs {

// A tween on its own object: a progress `factor` from 0 (the `from` value) to 1 (`to`), run over
// `duration` seconds after `delay`, forward or in reverse from wherever it stands. It is driven by
// game time (or real time with ignoreTimeScale) and ends with its object. A tween does nothing
// until it is played.
class Tweener : public Component {
 public:
  enum class Loop { None, Restart, PingPong };

  float duration = 1.0f;
  float delay = 0.0f;  // before each play starts
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  bool ignoreTimeScale = false;
  // Runs when a play reaches its end (the `to` end forward, the `from` end in reverse); looping
  // tweens never end.
  std::function<void()> onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Jumps to `from` and plays forward.
  void PlayFromStart() {
    SetFactor(0.0f);
    PlayForward();
  }
  // Stops where it stands.
  void Pause() { playing_ = false; }
  // Puts the object at the start of the current direction and stops.
  void ResetToBeginning();
  // Jumps to a progress and applies it, without playing.
  void SetFactor(float factor);

  float factor() const { return factor_; }
  bool isPlaying() const { return playing_; }
  bool forward() const { return forward_; }

  void Update() override;

 protected:
  // The object's tween of type T, added when it has none, with a new duration.
  template <class T>
  static T& Obtain(GameObject& object, float duration) {
    auto* t = object.GetComponent<T>();
    if (!t) t = object.AddComponent<T>();
    t->duration = duration;
    return *t;
  }
  // Applies the eased progress (may be outside 0..1 for overshooting curves) to the object.
  virtual void Apply(float easedFactor) = 0;

 private:
  void Sample() { Apply(Evaluate(ease, factor_)); }

  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool forward_ = true;
  bool playing_ = false;
};

}  // namespace cs
