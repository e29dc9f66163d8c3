/*
 * Builds mono sounds sample by sample from oscillators and seeded noise, each shaped by an
 * envelope. Tone, Glide and Chord all end in Oscillate, Noise fills its own buffer, and the drum
 * voices combine these with Mix and LowPass. A caller can layer the buffers with Mix, level them
 * with Normalize and pass the result to ToClip. The synth's only state is its sample rate, so one
 * call does not affect the next.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>

namespace cs {

float Envelope::LevelAt(float t, float duration) const {
  if (t < 0.0f) return 0.0f;
  auto held = [&](float at) {
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < duration) return held(t);
  float fade = release > 0.0f ? 1.0f - (t - duration) / release : 0.0f;
  return std::max(0.0f, held(duration) * fade);
}

float Synth::MidiFrequency(int note) {
  return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// The table counts semitones up from C, where octaves begin: "A4" gives 12 * 5 + 9 = 69, which is
// 440 Hz. The letter may be in either case, and the octave is a single digit.
float Synth::NoteFrequency(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) return 0.0f;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#')
    semitone++, i++;
  else if (note[i] == 'b')
    semitone--, i++;
  // The length test comes first, so "C#" is refused before a character past its end is read.
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return 0.0f;
  int octave = note[i] - '0';
  return MidiFrequency(12 * (octave + 1) + semitone);
}

Synth::Buffer Synth::Oscillate(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env,
                               float gain) const {
  std::size_t n = static_cast<std::size_t>((seconds + env.release) * rate_);
  Buffer out(n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate_;
    // The pitch reaches toHz at `seconds` and stays there through the release. The tiny floor
    // keeps a zero length from dividing by zero.
    float hz = fromHz + (toHz - fromHz) * std::min(1.0f, t / std::max(seconds, 1e-6f));
    float p = static_cast<float>(phase);
    float s = 0.0f;
    switch (wave) {
      case Wave::Sine:
        s = std::sin(2.0f * std::numbers::pi_v<float> * p);
        break;
      case Wave::Square:
        s = p < 0.5f ? 0.6f : -0.6f;
        break;  // squares sound louder: tamed
      case Wave::Triangle:
        s = 4.0f * std::abs(p - 0.5f) - 1.0f;
        break;
      case Wave::Saw:
        s = 0.7f * (2.0f * p - 1.0f);
        break;
    }
    out[i] = s * gain * env.LevelAt(t, seconds);
    // Adding up the phase in cycles keeps the wave unbroken while hz changes; wrapping it to 0..1
    // keeps it precise in long sounds.
    phase += hz / rate_;
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Buffer Synth::Tone(Wave wave, float hz, float seconds, const Envelope& env, float gain) const {
  return Oscillate(wave, hz, hz, seconds, env, gain);
}

Synth::Buffer Synth::Glide(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env,
                           float gain) const {
  return Oscillate(wave, fromHz, toHz, seconds, env, gain);
}

Synth::Buffer Synth::Chord(Wave wave, std::initializer_list<float> hz, float seconds, const Envelope& env,
                           float gain) const {
  Buffer out;
  // Dividing by the square root keeps chords of different sizes near one loudness: four notes get
  // half the gain each. An empty list gives an empty buffer.
  float each = gain / std::sqrt(static_cast<float>(std::max<std::size_t>(1, hz.size())));
  for (float f : hz) Mix(out, Tone(wave, f, seconds, env, each), 0.0);
  return out;
}

Synth::Buffer Synth::Noise(float seconds, const Envelope& env, float gain, float brightness,
                           unsigned seed) const {
  std::minstd_rand rng(seed);
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);
  std::size_t n = static_cast<std::size_t>((seconds + env.release) * rate_);
  Buffer out(n);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = white(rng) * gain * env.LevelAt(static_cast<float>(i) / rate_, seconds);
  LowPass(out, brightness);
  return out;
}

Synth::Buffer Synth::Kick(float gain) const {
  return Glide(Wave::Sine, 140.0f, 42.0f, 0.12f, {0.001f, 0.12f, 0.0f, 0.08f}, gain);
}

Synth::Buffer Synth::Snare(float gain) const {
  Buffer out = Noise(0.05f, {0.001f, 0.05f, 0.3f, 0.1f}, 0.7f * gain, 0.6f, 7);
  Mix(out, Tone(Wave::Triangle, 190.0f, 0.03f, {0.001f, 0.03f, 0.0f, 0.05f}, 0.5f * gain), 0.0);
  return out;
}

Synth::Buffer Synth::HiHat(float gain) const {
  Buffer noise = Noise(0.01f, {0.001f, 0.01f, 0.2f, 0.03f}, gain, 1.0f, 11);
  // High-pass: the noise minus its own low end.
  Buffer low = noise;
  LowPass(low, 0.2f);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] -= low[i];
  return noise;
}

void Synth::Mix(Buffer& into, const Buffer& sound, double atSeconds, float gain) const {
  std::size_t at = static_cast<std::size_t>(std::max(0.0, atSeconds) * rate_);
  if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

void Synth::LowPass(Buffer& buffer, float amount) {
  float a = std::clamp(amount, 0.0f, 1.0f);
  float y = 0.0f;
  // Moves y part of the way towards each sample, starting from silence: with a = 0.5 the input 1,
  // 1 becomes 0.5, 0.75.
  for (float& x : buffer) x = y += a * (x - y);
}

void Synth::Normalize(Buffer& buffer, float peak) {
  float top = 0.0f;
  for (float x : buffer) top = std::max(top, std::abs(x));
  // Quiet buffers are raised as well as loud ones lowered: a top of 0.5 and a peak of 0.8 scale by
  // 1.6. Silence is left alone, as there is no top to divide by.
  if (top > 0.0f)
    for (float& x : buffer) x *= peak / top;
}

ClipPtr Synth::ToClip(std::string name, const Buffer& mono) const {
  return AudioClip::FromFloat(std::move(name), rate_, 1, mono);
}

}  // namespace cs
