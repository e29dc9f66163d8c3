#pragma once

namespace cs {

// The one listener of the game: its volume (0..1) scales everything heard, music and one-shots
// alike, and its pause flag holds every source where it is.
class AudioListener {
 public:
  static float volume() { return volume_; }
  static void SetVolume(float volume);
  static bool pause() { return pause_; }
  static void SetPause(bool pause) { pause_ = pause; }
  static void Reset();  // full volume, not paused: a fresh audio system starts here

 private:
  static float volume_;
  static bool pause_;
};

}  // namespace cs
