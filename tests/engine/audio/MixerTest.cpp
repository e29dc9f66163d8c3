/*
 * Plays clips of known content through a mixer and compares the interleaved stereo output with
 * values worked out by hand, then checks how clips store and refuse samples. Voices are started
 * under an id and heard only through later renders, and both their positions and the limiter's
 * gain carry over from one render to the next. The order of starts, stops and renders is therefore
 * part of each mixer test, and a new mixer gives each case a clean state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Sequencer.h"

using namespace cs;

namespace {

// Every frame holds the same values, 0.25 in the first channel and -0.25 in the second, so
// resampling between frames cannot change the level and a swapped side shows as a wrong sign.
ClipPtr Ramp(int rate, int channels, int frames) {
  std::vector<float> s(static_cast<std::size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) s[f * channels + c] = c == 0 ? 0.25f : -0.25f;
  return AudioClip::FromFloat("ramp", rate, channels, std::move(s));
}

// Output frames a one-second clip lasts, rendered in small blocks as a device would ask for them.
int FramesHeard(Mixer& mixer, VoiceId id) {
  int frames = 0;
  float block[2 * 64];
  // The count moves in whole blocks: 44100 frames end in the 690th block and give 44160, about 1.4
  // ms over, which the caller's tolerance must allow. The ten-second cap ends the loop if a voice
  // never finishes.
  while (mixer.IsActive(id) && frames < 10 * 44100) {
    mixer.Render(block, 64);
    frames += 64;
  }
  return frames;
}

TEST(Mixer, ResamplesForClipRateAndPitch) {
  struct Case {
    int clipRate;
    float pitch;
    double expectedSeconds;
  };
  for (Case c :
       {Case{44100, 1.0f, 1.0}, Case{48000, 1.0f, 1.0}, Case{44100, 2.0f, 0.5}, Case{48000, 0.5f, 2.0}}) {
    Mixer mixer(44100, 2);
    // The clip has as many frames as its rate, so it lasts one second at pitch 1. At 48000 Hz and
    // pitch 0.5 each output frame advances 24000 / 44100 of a clip frame, so it lasts two seconds.
    mixer.Start(1, Ramp(c.clipRate, 1, c.clipRate), {1.0f, c.pitch, false, false});
    EXPECT_NEAR(FramesHeard(mixer, 1) / 44100.0, c.expectedSeconds, 0.01)
        << "clip at " << c.clipRate << " Hz, pitch " << c.pitch;
  }
}

TEST(Mixer, MonoReachesBothSidesAndStereoKeepsItsSides) {
  Mixer mixer(44100, 2);
  float out[2 * 8];
  mixer.Start(1, Ramp(44100, 1, 100), {});
  mixer.Render(out, 8);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  // Without this stop the first voice would still add 0.25 to both sides of the next block.
  mixer.Stop(1);
  mixer.Start(2, Ramp(44100, 2, 100), {0.5f, 1.0f, false, false});
  mixer.Render(out, 8);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[1], -0.125f);
}

TEST(Mixer, LoudMixesAreLimitedBelowFullScaleAndLoopsWrap) {
  Mixer mixer(44100, 2);
  for (VoiceId id = 1; id <= 6; ++id) mixer.Start(id, Ramp(44100, 1, 50), {1.0f, 1.0f, true, false});
  float out[2 * 200];
  mixer.Render(out, 200);
  for (float s : out) EXPECT_LE(std::abs(s), Mixer::kCeiling);
  EXPECT_FLOAT_EQ(out[2 * 199], Mixer::kCeiling);  // 6 x 0.25, well past the 50-frame clip
  EXPECT_TRUE(mixer.IsActive(1));
}

TEST(Mixer, TheLimiterLetsGoOnceTheMixIsQuietAgain) {
  Mixer mixer(44100, 2);
  for (VoiceId id = 1; id <= 6; ++id) mixer.Start(id, Ramp(44100, 1, 441), {1.0f, 1.0f, true, false});
  // Sized for the longest render below; each render writes from the start again, so out[0] is the
  // first sample after the stops.
  std::vector<float> out(2 * 22050);
  mixer.Render(out.data(), 441);
  for (VoiceId id = 2; id <= 6; ++id) mixer.Stop(id);
  mixer.Render(out.data(), 64);
  EXPECT_LT(out[0], 0.25f) << "just after the loud part the gain is still down";
  mixer.Render(out.data(), 22050);  // half a second later
  EXPECT_NEAR(out[2 * 22049], 0.25f, 0.005f);
}

TEST(AudioClip, RejectsWhatCannotBePlayed) {
  struct Case {
    const char* why;
    int rate;
    int channels;
    std::size_t samples;
  };
  // Each case breaks one rule alone: nine samples are three whole frames of three channels, but
  // four and a half of two.
  for (Case c :
       {Case{"rate", 22050, 1, 10}, Case{"channels", 44100, 3, 9}, Case{"half a frame", 48000, 2, 9}})
    EXPECT_THROW(AudioClip::FromFloat("bad", c.rate, c.channels, std::vector<float>(c.samples)),
                 std::invalid_argument)
        << c.why;
}

// A silent clip keeps its length for whoever times it, and a mixer that is given one plays nothing
// beside what else it plays (it has no samples to read).
TEST(AudioClip, ASilentClipHasItsLengthAndMixesAsNothing) {
  ClipPtr silent = AudioClip::Silent("quiet", 48000, 2, 24000);
  EXPECT_EQ(silent->frames(), 24000);
  EXPECT_DOUBLE_EQ(silent->length(), 0.5);
  EXPECT_TRUE(silent->samples().empty());
  EXPECT_THROW(AudioClip::Silent("bad", 22050, 2, 10), std::invalid_argument);
  EXPECT_THROW(AudioClip::Silent("bad", 44100, 1, -1), std::invalid_argument);

  Mixer mixer(44100, 2);
  // Asked to loop, the silent clip has a length but no samples to wrap round in, so its voice is
  // inactive before anything is rendered.
  mixer.Start(1, silent, {1.0f, 1.0f, true, false});
  mixer.Start(2, Ramp(44100, 1, 64), {1.0f, 1.0f, false, false});
  EXPECT_FALSE(mixer.IsActive(1));
  float block[2 * 32];
  mixer.Render(block, 32);
  EXPECT_FLOAT_EQ(block[0], 0.25f) << "the other voice alone";
}

TEST(AudioClip, FloatsAreKeptToTheNearest16BitStepAndHeldAtFullScale) {
  // 0.00002 x 32768 is about 0.66, which rounds to one step where truncation would give zero. 1.0
  // would need 32768, one more than 16 bits hold, so it ends at 32767, while -1.0 fits exactly.
  ClipPtr clip = AudioClip::FromFloat("synth", 44100, 1, {0.3f, -0.7f, 0.00002f, 1.5f, -1.5f, 1.0f});
  ASSERT_EQ(clip->frames(), 6);
  EXPECT_NEAR(clip->Sample(0, 0), 0.3f, 0.5f / 32768);
  EXPECT_NEAR(clip->Sample(1, 0), -0.7f, 0.5f / 32768);
  EXPECT_FLOAT_EQ(clip->Sample(2, 0), 1.0f / 32768);
  EXPECT_FLOAT_EQ(clip->Sample(3, 0), 32767.0f / 32768) << "past full scale does not wrap round";
  EXPECT_FLOAT_EQ(clip->Sample(4, 0), -1.0f);
  EXPECT_FLOAT_EQ(clip->Sample(5, 0), 32767.0f / 32768);
}

TEST(AudioClip, SixteenBitSamplesBecomeFloats) {
  ClipPtr clip = AudioClip::From16Bit("pcm", 48000, 2, {32767, -32768, 0, 16384});
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_NEAR(clip->Sample(0, 0), 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);
  EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.5f);
  EXPECT_NEAR(clip->length(), 2.0 / 48000, 1e-9);
}

// A loop streamed as it plays sounds as the same loop held whole: at a pitch that reads each frame
// more than once, across the reader's blocks and round the loop's seam.
TEST(Mixer, AStreamedLoopSoundsAsTheSameLoopHeldWhole) {
  static const Synth synth(44100);
  Sequencer seq(synth, 300.0f, 2);
  seq.AddTrack({{{Wave::Triangle, 1.0f, {0.01f, 0.1f, 0.6f, 0.3f}, 0.7f}}, 0.3f, {}}, "A3 - C4 . E4 -", 1.0f,
               0.3f);
  ClipPtr streamed = seq.Render("loop");
  std::vector<std::int16_t> samples(static_cast<std::size_t>(streamed->frames()) * 2);
  streamed->OpenStream()->Read(0, streamed->frames(), samples.data());
  ClipPtr whole = AudioClip::From16Bit("loop", 44100, 2, samples);
  ASSERT_GT(streamed->frames(), 3 * ClipReader::kBlockFrames);

  std::vector<float> heard[2];
  int i = 0;
  for (const ClipPtr& clip : {streamed, whole}) {
    Mixer mixer(48000, 2);
    // Each output frame advances 44100 x 0.93 / 48000, about 0.85 of a clip frame, so three loop
    // lengths of output go round about 2.5 times and cross the seam twice.
    mixer.Start(1, clip, {0.5f, 0.93f, true, false});
    float block[2 * 500];
    for (int n = 0; n < 3 * streamed->frames() / 500; ++n) {
      mixer.Render(block, 500);
      heard[i].insert(heard[i].end(), std::begin(block), std::end(block));
    }
    ++i;
  }
  // Exact equality is meant: both clips supply the same 16-bit samples to the same mixing, so any
  // difference comes from how the stream is read. The peak check after it keeps two silent outputs
  // from passing as equal.
  EXPECT_EQ(heard[0], heard[1]);
  EXPECT_GT(*std::max_element(heard[0].begin(), heard[0].end()), 0.1f);
}

}  // namespace
