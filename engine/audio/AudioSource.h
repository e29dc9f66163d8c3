#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace cs {

// Plays one clip at a time, with one-shots layered over it. Playback follows real time (music
// goes on while the game is frozen) and keeps its own position, so isPlaying is the same with
// or without a sound device. Changes to the fields reach the sound at the end of the frame; a
// new clip is heard at the next Play.
class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;

  void Play();   // from the start, replacing what the clip was playing
  void Stop();   // the clip; one-shots play out
  void Pause();  // the clip and the one-shots, until UnPause
  void UnPause();
  void PlayOneShot(ClipPtr oneShot, float volumeScale = 1.0f);

  bool isPlaying() const { return main_.id != 0 && !paused_; }  // the clip, not the one-shots
  double time() const { return main_.position; }                // seconds into the clip

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Voice {
    VoiceId id = 0;
    ClipPtr clip;
    float volumeScale = 1.0f;
    double position = 0.0;
    std::uint64_t startFrame = 0;
  };
  VoiceParams ParamsOf(const Voice& v, bool isLoop) const;
  Voice StartVoice(ClipPtr c, float volumeScale, bool oneShot);
  bool Advance(Voice& v, bool isLoop, double realDelta);  // false once it has ended
  void End(Voice& v);

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  VoiceParams sent_;  // what the back end last heard for the clip
};

}  // namespace cs
