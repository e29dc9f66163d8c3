/*
 * Builds short mono sounds from arithmetic alone: oscillators and seeded noise, shaped by
 * envelopes, then mixed, filtered and scaled. Tones, glides, chords and kicks all run an
 * Oscillator to its end, while Voice steps several of them together so a note can be made one
 * sample at a time. Play collects a Voice into a buffer, so both routes give the same samples.
 * Oscillator and Voice carry their position and filter state between calls, so their samples must
 * be drawn in order.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>

namespace cs {

// The release scales whatever level the note had reached at `duration`, so a note cut off during
// its attack fades from there without a jump: attack 0.1 and duration 0.05 start the fade at 0.5.
// A zero attack or decay skips its branch, so neither is divided by.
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

float Synth::NoteFrequency(std::string_view note) {
  // Semitones are counted up from C, where the octave number changes, so A is 9 and not 0.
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
  // Exactly one digit must remain, which limits octaves to 0 to 9. The length test comes first, so
  // "C#" is refused before a character past its end is read.
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return 0.0f;
  int octave = note[i] - '0';
  // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz; "Cb4" gives 59, the same note as "B3".
  return MidiFrequency(12 * (octave + 1) + semitone);
}

Oscillator::Oscillator(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env, float gain,
                       int rate)
    : wave_(wave),
      fromHz_(fromHz),
      toHz_(toHz),
      seconds_(seconds),
      env_(env),
      gain_(gain),
      rate_(rate),
      length_(static_cast<std::size_t>((seconds + env.release) * rate)) {}

float Oscillator::Next() {
  float t = static_cast<float>(at_++) / rate_;
  // The glide arrives at toHz_ when the release begins and stays there; the tiny floor avoids
  // dividing by zero seconds.
  float hz = fromHz_ + (toHz_ - fromHz_) * std::min(1.0f, t / std::max(seconds_, 1e-6f));
  float p = static_cast<float>(phase_);
  float s = 0.0f;
  switch (wave_) {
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
  // Phase is accumulated instead of computed from time, so the wave stays continuous while the
  // pitch moves. Wrapping keeps it in 0 to 1, the range the wave shapes expect.
  phase_ += hz / rate_;
  phase_ -= std::floor(phase_);
  return s * gain_ * env_.LevelAt(t, seconds_);
}

Synth::Buffer Synth::Oscillate(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env,
                               float gain) const {
  Oscillator oscillator(wave, fromHz, toHz, seconds, env, gain, rate_);
  Buffer out(oscillator.length());
  for (float& x : out) x = oscillator.Next();
  return out;
}

// Only a pointer to the patch is kept, so the patch must outlive the voice. A hit ignores hz and
// seconds; otherwise the longest partial sets the length.
Synth::Voice::Voice(const Synth& synth, const Patch& patch, float hz, float seconds) : patch_(&patch) {
  if (!patch.hit.empty()) {
    length_ = patch.hit.size();
    return;
  }
  for (const Partial& p : patch.partials) {
    partials_.emplace_back(p.wave, hz * p.ratio, hz * p.ratio, seconds, p.env, p.gain, synth.sampleRate());
    length_ = std::max(length_, partials_.back().length());
  }
}

float Synth::Voice::Next() {
  const std::size_t i = at_++;
  // Unlike the partials below, a hit has no end check here: call Next at most length() times.
  if (!patch_->hit.empty()) return patch_->hit[i];
  // As the partials' buffers mixed into the first one's (Mix at gain 1), then low-passed.
  float x = 0.0f;
  for (std::size_t k = 0; k < partials_.size(); ++k) {
    if (i >= partials_[k].length()) continue;
    const float s = partials_[k].Next();
    x = k == 0 ? s : x + s * 1.0f;
  }
  return patch_->lowPass ? LowPassStep(low_, x, *patch_->lowPass) : x;
}

Synth::Buffer Synth::Play(const Patch& patch, float hz, float seconds) const {
  Voice voice(*this, patch, hz, seconds);
  Buffer out(voice.length());
  for (float& x : out) x = voice.Next();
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
  // Dividing by the root of the note count keeps chords of different sizes at similar loudness:
  // four notes get half the gain each.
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
  // With no sustain and a decay as long as the note, the level is already near 0.01 when the
  // release starts.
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
  // Negative times start at 0; at 44100 Hz, 0.5 s lands on sample 22050.
  std::size_t at = static_cast<std::size_t>(std::max(0.0, atSeconds) * rate_);
  if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

float Synth::LowPassStep(float& y, float x, float amount) {
  // Moves y part of the way to x: with amount 0.2 and a steady input of 1, y goes 0.2, 0.36, and
  // so on. The clamp prevents overshoot.
  return y += std::clamp(amount, 0.0f, 1.0f) * (x - y);
}

void Synth::LowPass(Buffer& buffer, float amount) {
  float y = 0.0f;
  for (float& x : buffer) x = LowPassStep(y, x, amount);
}

void Synth::Normalize(Buffer& buffer, float peak) {
  float top = 0.0f;
  for (float x : buffer) top = std::max(top, std::abs(x));
  // A silent or empty buffer has no peak to scale from and is left as it is.
  if (top > 0.0f)
    for (float& x : buffer) x *= peak / top;
}

ClipPtr Synth::ToClip(std::string name, const Buffer& mono) const {
  return AudioClip::FromFloat(std::move(name), rate_, 1, mono);
}

}  // namespace cs
