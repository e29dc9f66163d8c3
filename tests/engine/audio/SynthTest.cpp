#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/audio/ClipReader.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

using namespace cs;

namespace {

float Energy(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float e = 0.0f;
  // Squares cannot cancel out, so a sum of exactly 0 means each sample in the range is 0.
  for (std::size_t i = from; i < to && i < s.size(); ++i) e += s[i] * s[i];
  return e;
}

TEST(Synth, ReadsNoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  // Sharps and flats meet on the same pitch, lower case is accepted, and a name that cannot be
  // read gives 0.
  for (Case c : {Case{"A4", 440.0f}, Case{"C4", 261.63f}, Case{"A#4", 466.16f}, Case{"Bb4", 466.16f},
                 Case{"c2", 65.41f}, Case{"H4", 0.0f}, Case{"A", 0.0f}, Case{"A44", 0.0f}, Case{"Ax4", 0.0f}})
    EXPECT_NEAR(Synth::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
}

TEST(Synth, EnvelopeRisesHoldsAndFades) {
  // Attack, decay, sustain level and release. For a one-second note, 0.15 is halfway down from 1
  // to 0.5, giving 0.75, and 1.1 is halfway through the release, giving 0.25.
  Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t;
    float level;
  };
  for (Case c : {Case{-0.1f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.15f, 0.75f}, Case{0.5f, 0.5f},
                 Case{1.1f, 0.25f}, Case{1.3f, 0.0f}})
    EXPECT_NEAR(env.LevelAt(c.t, 1.0f), c.level, 1e-5) << "t = " << c.t;
  // A note shorter than its attack fades from where it got to.
  EXPECT_NEAR(env.LevelAt(0.1f, 0.05f), 0.5f * 0.75f, 1e-5);
}

TEST(Synth, ToneHasItsPitchAndLength) {
  Synth synth(44100);
  auto tone = synth.Tone(Wave::Sine, 441.0f, 1.0f, {0.0f, 0.0f, 1.0f, 0.0f});
  ASSERT_EQ(tone.size(), 44100u);
  int crossings = 0;
  // A sine changes sign twice a cycle, so 441 Hz over one second gives about 882 crossings.
  for (std::size_t i = 1; i < tone.size(); ++i) crossings += (tone[i - 1] < 0.0f) != (tone[i] < 0.0f);
  EXPECT_NEAR(crossings, 2 * 441, 2);
}

TEST(Sequencer, PlacesHoldsAndWrapsNotes) {
  Synth synth(44100);
  Sequencer seq(synth, 120.0f, 2);  // a step is a quarter of a second
  const Synth::Patch steady{{{Wave::Square, 1.0f, {0.0f, 0.0f, 1.0f, 0.3f}, 1.0f}}, std::nullopt, {}};
  seq.AddTrack(steady, "A4 - . . . . . C5");
  ClipPtr loop = seq.Render("loop", 0.8f);
  ASSERT_EQ(loop->channels(), 2);
  EXPECT_NEAR(loop->length(), 2.0, 1e-6);

  std::vector<float> left;
  ClipReader reader(loop);
  for (int f = 0; f < loop->frames(); ++f) left.push_back(reader.Sample(f, 0));
  const std::size_t step = 11025;
  EXPECT_GT(Energy(left, step, 2 * step), 0.0f) << "the hold keeps the note in its second step";
  EXPECT_EQ(Energy(left, 4 * step, 7 * step), 0.0f) << "rests are silent";
  EXPECT_GT(Energy(left, 0, 2000), Energy(left, 2 * step, 2 * step + 2000) * 2)
      << "the last note's release comes back in at the start";
}

// The silent form of a loop is as long as the rendered one to the frame, at a tempo whose steps
// do not fall on whole frames.
TEST(Sequencer, ASilentLoopIsAsLongAsTheRenderedOne) {
  Synth synth(44100);
  Sequencer seq(synth, 97.0f);
  const Synth::Patch sine{{{Wave::Sine, 1.0f, {}, 1.0f}}, std::nullopt, {}};
  seq.AddTrack(sine, "C4 . E4");
  seq.AddTrack(sine, "G4 - - . C5");
  ClipPtr rendered = seq.Render("loop"), silent = seq.Silent("loop");
  EXPECT_EQ(silent->name(), "loop");
  EXPECT_EQ(silent->frames(), rendered->frames());
  EXPECT_EQ(silent->sampleRate(), rendered->sampleRate());
  EXPECT_EQ(silent->channels(), rendered->channels());
  EXPECT_TRUE(silent->samples().empty());
}

TEST(Sequencer, RejectsStepsItCannotRead) {
  Synth synth;
  Sequencer seq(synth, 100.0f);
  const Synth::Patch any{{{Wave::Sine, 1.0f, {}, 1.0f}}, std::nullopt, {}};
  for (const char* pattern : {"C4 H4", "C4+ .", "C4 q"})
    EXPECT_THROW(seq.AddTrack(any, pattern), std::invalid_argument) << pattern;
}

// A short loop whose notes sound past its end: two partials and a low-pass on one track, a hit
// on another.
ClipPtr WrappingLoop() {
  static const Synth synth(44100);
  Sequencer seq(synth, 240.0f, 2);  // an eighth of a second a step
  seq.AddTrack({{{Wave::Saw, 1.0f, {0.01f, 0.1f, 0.5f, 0.4f}, 0.5f}, {Wave::Sine, 2.0f, {}, 0.3f}}, 0.2f, {}},
               "C4 - . E4 . . G4 -", 0.8f, -0.5f);
  seq.AddTrack({{}, std::nullopt, synth.Kick()}, "x . . x", 1.0f, 0.4f);
  return seq.Render("loop");
}

std::vector<std::int16_t> Read(ClipStream& stream, int first, int count) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(count) * 2);
  stream.Read(first, count, out.data());
  return out;
}

// A streamed loop makes the same samples however it is read: in one piece, in blocks of any size,
// from its middle first, and round again with the notes that sounded past its end coming back in.
TEST(Sequencer, AStreamedLoopIsTheSameHoweverItIsRead) {
  ClipPtr loop = WrappingLoop();
  ASSERT_TRUE(loop->streamed());
  const int frames = loop->frames();
  const std::vector<std::int16_t> whole = Read(*loop->OpenStream(), 0, frames);
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(frames) * 2);
  int peak = 0;
  for (std::int16_t s : whole) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 0.8 * 32768, 2) << "the loudest sample is brought to the peak";

  for (int block : {1, 7, 1000, ClipReader::kBlockFrames}) {
    std::unique_ptr<ClipStream> stream = loop->OpenStream();
    for (int round = 0; round < 2; ++round) {
      std::vector<std::int16_t> read;
      for (int first = 0; first < frames; first += block) {
        std::vector<std::int16_t> part = Read(*stream, first, std::min(block, frames - first));
        read.insert(read.end(), part.begin(), part.end());
      }
      EXPECT_EQ(read, whole) << "blocks of " << block << ", round " << round + 1;
    }
  }
  std::unique_ptr<ClipStream> stream = loop->OpenStream();
  const int half = frames / 2;
  std::vector<std::int16_t> read = Read(*stream, half, frames - half), start = Read(*stream, 0, half);
  read.insert(read.begin(), start.begin(), start.end());
  EXPECT_EQ(read, whole) << "from the middle first";
}

}  // namespace
