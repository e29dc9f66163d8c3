/*
 * Synthesises the game's music and sound effects from waveforms and noise. An effect mixes tones,
 * glides, chords and noise into one buffer at offsets in seconds, may filter and normalise it,
 * then turns it into a clip with the given name. Music takes another path: an arrangement pairs
 * instruments with strings of steps in a sequencer, and the loop functions render that. All of
 * them share one constant synth, and each call makes its clip afresh, so keeping the result is up
 * to the caller.
 */
#include "game/art/StockClips.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace game {
using namespace cs;

namespace {

// Built on the first call, and only once even if two threads arrive together, so clips can be made
// from a worker thread without any set-up call.
const Synth& Maker() {
  static const Synth synth(44100);
  return synth;
}

// A step held for `steps` steps of the sequencer.
std::string Held(const std::string& step, int steps) {
  // Held("C2", 3) gives "C2 - - ". The trailing space lets results be joined by plain
  // concatenation, and a count of 1 or less gives the bare step.
  std::string out = step;
  for (int i = 1; i < steps; ++i) out += " -";
  return out + " ";
}

Sequencer::Instrument Pad() {
  return {{{Wave::Saw, 1.0f, {0.25f, 0.4f, 0.7f, 0.5f}, 0.3f}}, 0.06f, {}};
}

Sequencer::Instrument Pluck(float gain) {
  return {{{Wave::Triangle, 1.0f, {0.002f, 0.12f, 0.15f, 0.12f}, gain}}, std::nullopt, {}};
}

// The second partial sounds an octave up at 0.3 of the gain with a shorter envelope, so the strike
// is bright and the fundamental rings on alone.
Sequencer::Instrument Bell(float gain) {
  return {{{Wave::Sine, 1.0f, {0.005f, 0.3f, 0.35f, 0.25f}, gain},
           {Wave::Sine, 2.0f, {0.002f, 0.1f, 0.1f, 0.1f}, gain * 0.3f}},
          std::nullopt,
          {}};
}

Sequencer::Instrument Bass(Wave wave, float brightness) {
  return {{{wave, 1.0f, {0.004f, 0.12f, 0.7f, 0.04f}, 0.6f}}, brightness, {}};
}

Sequencer::Instrument Lead() {
  // Both voices share the envelope and so swell and fade as one. At A4 the detuned saw sits at
  // 442.2 Hz against 440, which beats about twice a second.
  const Envelope env{0.01f, 0.1f, 0.6f, 0.08f};
  return {{{Wave::Square, 1.0f, env, 0.3f}, {Wave::Saw, 1.005f, env, 0.2f}},  // a little chorus
          0.25f,
          {}};
}

// A drum has no voices to synthesise per note; its whole sound is the finished buffer, moved in.
Sequencer::Instrument Drum(Synth::Buffer hit) {
  return {{}, std::nullopt, std::move(hit)};
}

}  // namespace

Sequencer StockClips::CalmArrangement() {
  const Synth& s = Maker();
  // A bar is 16 steps, so each melodic track must add up to 64 for its four bars or it drifts
  // against the chords. The drum patterns write out a single bar of 16.
  Sequencer seq(s, 96.0f);
  // I - vi - IV - V in C major, one chord a bar.
  seq.AddTrack(
      Pad(), Held("C4+E4+G4", 16) + Held("A3+C4+E4", 16) + Held("F3+A3+C4", 16) + Held("G3+B3+D4", 16), 0.5f);
  seq.AddTrack(Bass(Wave::Triangle, 0.5f),
               Held("C2", 6) + Held("G2", 2) + Held("C2", 6) + Held("C3", 2) + Held("A1", 6) + Held("E2", 2) +
                   Held("A1", 6) + Held("A2", 2) + Held("F1", 6) + Held("C2", 2) + Held("F1", 6) +
                   Held("F2", 2) + Held("G1", 6) + Held("D2", 2) + Held("G1", 6) + Held("G2", 2),
               0.8f);
  seq.AddTrack(Pluck(0.25f),
               "C5 . E5 . G5 . E5 . C5 . E5 . G5 . C6 . "
               "A4 . C5 . E5 . C5 . A4 . C5 . E5 . A5 . "
               "F4 . A4 . C5 . A4 . F4 . A4 . C5 . F5 . "
               "G4 . B4 . D5 . B4 . G4 . B4 . D5 . G5 .",
               0.6f, -0.4f);
  // The held notes fill 62 steps and the two rests complete the 64, leaving a breath before the
  // tune comes round again.
  seq.AddTrack(Bell(0.4f),
               Held("E5", 4) + Held("G5", 4) + Held("C6", 6) + Held("B5", 2) + Held("A5", 8) + Held("G5", 4) +
                   Held("E5", 4) + Held("F5", 4) + Held("A5", 4) + Held("G5", 4) + Held("F5", 4) +
                   Held("D5", 8) + Held("G5", 6) + ". .",
               0.7f, 0.3f);
  seq.AddTrack(Drum(s.Kick(0.8f)), "x . . . . . . . x . . . . . . .");
  seq.AddTrack(Drum(s.Snare(0.25f)), ". . . . x . . . . . . . x . . .");
  seq.AddTrack(Drum(s.HiHat(0.2f)), ". . x . . . x . . . x . . . x .", 1.0f, 0.3f);
  return seq;
}

Sequencer StockClips::DrivingArrangement() {
  const Synth& s = Maker();
  Sequencer seq(s, 124.0f);
  // i - VI - III - VII in A minor, over a pumping octave bass.
  seq.AddTrack(
      Pad(), Held("A3+C4+E4", 16) + Held("F3+A3+C4", 16) + Held("G3+C4+E4", 16) + Held("G3+B3+D4", 16), 0.3f);
  // Root and octave alternate on every second step; only the last bar breaks the pattern, where B1
  // and D2 lead back to the A1 of the first.
  seq.AddTrack(Bass(Wave::Saw, 0.15f),
               "A1 . A2 . A1 . A2 . A1 . A2 . A1 . A2 . "
               "F1 . F2 . F1 . F2 . F1 . F2 . F1 . F2 . "
               "C2 . C3 . C2 . C3 . C2 . C3 . C2 . C3 . "
               "G1 . G2 . G1 . G2 . G1 . G2 . B1 . D2 .",
               1.0f);
  seq.AddTrack(Lead(),
               "A4 . C5 . E5 . A5 - - - G5 . E5 . C5 . "
               "F4 . A4 . C5 . F5 - - - E5 . C5 . A4 . "
               "E5 . G5 . C6 - - - B5 . G5 . E5 . D5 . "
               "D5 - - - B4 - - - G4 - - - B4 . D5 .",
               0.6f, 0.2f);
  seq.AddTrack(Drum(s.Kick(1.0f)), "x . . . x . . . x . . . x . . .");
  seq.AddTrack(Drum(s.Snare(0.6f)), ". . . . x . . . . . . . x . . x");
  seq.AddTrack(Drum(s.HiHat(0.3f)), "x . x . x . x . x . x . x x x .", 1.0f, -0.3f);
  return seq;
}

ClipPtr StockClips::CalmLoop(std::string name) {
  return CalmArrangement().Render(std::move(name));
}

ClipPtr StockClips::DrivingLoop(std::string name) {
  return DrivingArrangement().Render(std::move(name));
}

ClipPtr StockClips::Click(std::string name) {
  const Synth& s = Maker();
  // The envelope's sustain is zero, so the pip dies away by itself; the noise below is laid over
  // its very start to give it an edge.
  Synth::Buffer b = s.Tone(Wave::Sine, 1400.0f, 0.01f, {0.001f, 0.01f, 0.0f, 0.02f}, 0.6f);
  s.Mix(b, s.Noise(0.004f, {0.0005f, 0.004f, 0.0f, 0.006f}, 0.3f, 0.7f), 0.0);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Tick(std::string name) {
  const Synth& s = Maker();
  return s.ToClip(std::move(name), s.Tone(Wave::Sine, 880.0f, 0.05f, {0.002f, 0.05f, 0.2f, 0.08f}, 0.7f));
}

ClipPtr StockClips::HighTick(std::string name) {
  const Synth& s = Maker();
  // These are E6 and A6, the upper one an octave above the 880 Hz of Tick, so the two are heard as
  // one family.
  Synth::Buffer b = s.Chord(Wave::Triangle, {1318.5f, 1760.0f}, 0.25f, {0.003f, 0.1f, 0.5f, 0.2f}, 0.7f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::SuccessJingle(std::string name) {
  const Synth& s = Maker();
  Synth::Buffer b;
  const char* rise[] = {"C5", "E5", "G5", "C6"};
  // The notes start at 0, 0.1, 0.2 and 0.3 s, each ringing into the next, and the chord of the
  // same four pitches lands at 0.42 s, slightly later than the beat would be.
  for (int i = 0; i < 4; ++i)
    s.Mix(b, s.Tone(Wave::Triangle, Synth::NoteFrequency(rise[i]), 0.09f, {0.003f, 0.08f, 0.4f, 0.1f}, 0.5f),
          i * 0.1);
  Envelope held{0.01f, 0.3f, 0.5f, 0.6f};
  s.Mix(b, s.Chord(Wave::Triangle, {523.25f, 659.26f, 783.99f, 1046.5f}, 0.7f, held, 0.5f), 0.42);
  s.Mix(b, s.Play(Bell(0.3f), Synth::NoteFrequency("G6"), 0.5f), 0.42);
  // Chord, bell and note tails overlap and their levels add, so the peak is set only once
  // everything is mixed.
  Synth::Normalize(b, 0.8f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::FailJingle(std::string name) {
  const Synth& s = Maker();
  Synth::Buffer b;
  const char* fall[] = {"G4", "F#4", "F4"};
  Envelope note{0.01f, 0.1f, 0.6f, 0.08f};
  for (int i = 0; i < 3; ++i)
    s.Mix(b, s.Tone(Wave::Saw, Synth::NoteFrequency(fall[i]), 0.2f, note, 0.5f), i * 0.28);
  // The slide starts at 0.84 s, which is 3 * 0.28, the place a fourth note would take; a change to
  // the spacing above must be carried over here.
  s.Mix(b,
        s.Glide(Wave::Saw, Synth::NoteFrequency("E4"), Synth::NoteFrequency("C4"), 0.8f,
                {0.01f, 0.2f, 0.6f, 0.3f}, 0.5f),
        0.84);
  // Filtering changes the peak, so it has to come before the normalising.
  Synth::LowPass(b, 0.2f);
  Synth::Normalize(b, 0.8f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Siren(std::string name) {
  const Synth& s = Maker();
  Synth::Buffer b;
  // No attack or release: the rising and falling halves must meet at full level, without a dip
  // between them.
  Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
  // One turn is 0.45 s up and 0.45 s down, so three make 2.7 s and the last ends at the 650 Hz the
  // first began with.
  for (int i = 0; i < 3; ++i) {
    s.Mix(b, s.Glide(Wave::Square, 650.0f, 1250.0f, 0.45f, flat, 0.4f), i * 0.9);
    s.Mix(b, s.Glide(Wave::Square, 1250.0f, 650.0f, 0.45f, flat, 0.4f), i * 0.9 + 0.45);
  }
  Synth::LowPass(b, 0.3f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Crash(std::string name) {
  const Synth& s = Maker();
  // The layers are a noise burst and a falling thump together at the start, ringing metal 0.01 s
  // later, and a second, quieter noise from 0.12 s.
  Synth::Buffer b = s.Noise(0.05f, {0.001f, 0.3f, 0.1f, 0.4f}, 0.9f, 0.45f, 3);
  s.Mix(b, s.Glide(Wave::Sine, 90.0f, 40.0f, 0.25f, {0.001f, 0.25f, 0.0f, 0.1f}, 0.9f), 0.0);
  // Inharmonic partials: bent metal rather than a drum.
  for (float hz : {523.0f, 811.0f, 1297.0f, 1913.0f})
    s.Mix(b, s.Tone(Wave::Sine, hz, 0.02f, {0.001f, 0.2f, 0.0f, 0.3f}, 0.15f), 0.01);
  s.Mix(b, s.Noise(0.02f, {0.001f, 0.1f, 0.2f, 0.3f}, 0.4f, 0.9f, 5), 0.12);  // debris
  Synth::Normalize(b, 0.9f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Buzz(std::string name) {
  const Synth& s = Maker();
  // Two pitches 6 Hz apart beat six times a second, which gives the buzz its roughness.
  Synth::Buffer b = s.Chord(Wave::Square, {150.0f, 156.0f}, 0.3f, {0.005f, 0.05f, 0.8f, 0.05f}, 0.6f);
  Synth::LowPass(b, 0.3f);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Chime(std::string name) {
  const Synth& s = Maker();
  Synth::Buffer b = s.Play(Bell(0.5f), Synth::NoteFrequency("E6"), 0.12f);
  // The higher note enters at 0.12 s, just as the first is let go, so the first fades beneath it.
  s.Mix(b, s.Play(Bell(0.5f), Synth::NoteFrequency("B6"), 0.3f), 0.12);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::Sparkle(std::string name) {
  const Synth& s = Maker();
  Synth::Buffer b = s.Glide(Wave::Sine, 1500.0f, 3000.0f, 0.12f, {0.002f, 0.1f, 0.3f, 0.1f}, 0.4f);
  // Pips at 2637, 3137 and 3637 Hz start at 0.06, 0.11 and 0.16 s, the first while the glide is
  // still climbing.
  for (int i = 0; i < 3; ++i)
    s.Mix(b, s.Tone(Wave::Sine, 2637.0f + 500.0f * i, 0.04f, {0.001f, 0.04f, 0.0f, 0.1f}, 0.25f),
          0.06 + i * 0.05);
  return s.ToClip(std::move(name), std::move(b));
}

ClipPtr StockClips::SensorBeep(std::string name) {
  const Synth& s = Maker();
  // Same wave and pitch as SensorTone, so quickening pips can pass into the steady tone without a
  // change of note.
  return s.ToClip(std::move(name), s.Tone(Wave::Square, 1200.0f, 0.07f, {0.002f, 0.02f, 0.8f, 0.02f}, 0.35f));
}

ClipPtr StockClips::SensorTone(std::string name) {
  const Synth& s = Maker();
  // Whole periods in exactly half a second, so the loop has no seam.
  Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
  // 1200 Hz for 0.5 s is 600 periods; a new pitch or length must keep that product whole.
  return s.ToClip(std::move(name), s.Tone(Wave::Square, 1200.0f, 0.5f, flat, 0.3f));
}

ClipPtr StockClips::EngineHum(std::string name) {
  const Synth& s = Maker();
  // Whole periods of every part in exactly one second, so the loop has no seam.
  Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
  Synth::Buffer b = s.Tone(Wave::Saw, 55.0f, 1.0f, flat, 0.5f);
  s.Mix(b, s.Tone(Wave::Sine, 110.0f, 1.0f, flat, 0.4f), 0.0);
  s.Mix(b, s.Tone(Wave::Square, 27.5f, 1.0f, flat, 0.15f), 0.0);
  Synth::LowPass(b, 0.12f);
  // The factor swings between 0.6 and 1.0 at 27.5 Hz, the pitch of the lowest part. It alters the
  // peak, so the normalising follows it.
  for (std::size_t i = 0; i < b.size(); ++i)  // the firing pulse
    b[i] *= 0.8f + 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * 27.5f * i / s.sampleRate());
  Synth::Normalize(b, 0.7f);
  return s.ToClip(std::move(name), std::move(b));
}

}  // namespace game
