#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cs {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.08f;
  float sustain = 0.6f;
  float release = 0.05f;
  float LevelAt(float t, float duration) const;  // the release starts at `duration`
};

// One waveform whose pitch runs from one frequency to another over `seconds`, shaped by an
// envelope, made a sample at a time: what every tone is built of.
class Oscillator {
 public:
  Oscillator(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env, float gain, int rate);
  std::size_t length() const { return length_; }  // in samples: the seconds and the release
  float Next();

 private:
  Wave wave_;
  float fromHz_, toHz_, seconds_;
  Envelope env_;
  float gain_;
  int rate_;
  std::size_t length_, at_ = 0;
  double phase_ = 0.0;
};

// Makes mono sounds as float buffers at one sample rate: the building blocks of the clips the
// game synthesises at start-up. Noise is seeded, so every run makes the same clips.
class Synth {
 public:
  using Buffer = std::vector<float>;

  explicit Synth(int sampleRate = 44100) : rate_(sampleRate) {}
  int sampleRate() const { return rate_; }

  // An instrument: oscillators at multiples of a note's pitch summed, then a low-pass; or a hit,
  // an unpitched sound played as it is.
  struct Partial {
    Wave wave;
    float ratio;  // of the note's pitch
    Envelope env;
    float gain;
  };
  struct Patch {
    std::vector<Partial> partials;
    std::optional<float> lowPass;  // as LowPass's amount
    Buffer hit;                    // when not empty, the sound of every note
  };
  // One note of a patch made a sample at a time, so a long arrangement need not be held whole.
  class Voice {
   public:
    Voice(const Synth& synth, const Patch& patch, float hz, float seconds);
    std::size_t length() const { return length_; }
    float Next();

   private:
    const Patch* patch_;
    std::vector<Oscillator> partials_;
    std::size_t length_ = 0, at_ = 0;
    float low_ = 0.0f;  // the low-pass's output so far
  };
  // The whole note, as its voice makes it.
  Buffer Play(const Patch& patch, float hz, float seconds) const;

  // A note in scientific pitch ("A4" is 440 Hz, "C#3", "Bb2"); 0 for anything else.
  static float NoteFrequency(std::string_view note);
  static float MidiFrequency(int note);

  // Each sound lasts `seconds` plus the envelope's release.
  Buffer Tone(Wave wave, float hz, float seconds, const Envelope& env = {}, float gain = 1.0f) const;
  // The pitch glides from one frequency to the other over the sound.
  Buffer Glide(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env = {},
               float gain = 1.0f) const;
  Buffer Chord(Wave wave, std::initializer_list<float> hz, float seconds, const Envelope& env = {},
               float gain = 1.0f) const;
  // White noise through a one-pole low-pass; brightness 1 leaves it white, near 0 it rumbles.
  Buffer Noise(float seconds, const Envelope& env = {}, float gain = 1.0f, float brightness = 1.0f,
               unsigned seed = 1) const;

  // Drum voices for the sequencer.
  Buffer Kick(float gain = 1.0f) const;
  Buffer Snare(float gain = 1.0f) const;
  Buffer HiHat(float gain = 1.0f) const;

  // Adds `sound` into `into` starting at `atSeconds`, growing `into` when needed.
  void Mix(Buffer& into, const Buffer& sound, double atSeconds, float gain = 1.0f) const;
  static void LowPass(Buffer& buffer, float amount);  // amount 0..1 of each step taken; 1 changes nothing
  static float LowPassStep(float& y, float x, float amount);  // one sample of LowPass, `y` its state
  static void Normalize(Buffer& buffer, float peak);
  ClipPtr ToClip(std::string name, const Buffer& mono) const;

 private:
  Buffer Oscillate(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env, float gain) const;

  int rate_;
};

}  // namespace cs
