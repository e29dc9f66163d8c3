/*
 * Checks playback of audio sources against a backend that records events and can render the mix on
 * demand. The fixture gives the engine an audio system around that backend and one source to play
 * through. Tests read the event list for what was asked for and when, and render a block for what
 * would be heard. Play, stop and one-shot calls are recorded at once, while changes to volume or
 * to the listener are followed by a frame before the output is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace cs;
using Kind = RecordingBackend::Event::Kind;

namespace {

// A steady tone, so any rendered block shows whether it is heard and how loud.
ClipPtr Tone(const std::string& name, double seconds) {
  // Constant samples make the peak of a block 0.5 times the volume in force; 0.1 seconds gives
  // 4410 of them.
  std::vector<float> samples(static_cast<std::size_t>(seconds * 44100), 0.5f);
  return AudioClip::FromFloat(name, 44100, 1, std::move(samples));
}

float Peak(const std::vector<float>& block) {
  // Starting from zero, a silent or empty block gives exactly 0, so tests can compare silence
  // without a tolerance.
  float peak = 0.0f;
  for (float s : block) peak = std::max(peak, std::abs(s));
  return peak;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<RecordingBackend>(engine.clock());
    // The pointer is taken before the move below hands the backend to the audio system, which owns
    // it from then on.
    recorder = backend.get();
    engine.AddSystem<AudioSystem>(std::move(backend));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    engine.Step();
  }

  Engine engine;
  RecordingBackend* recorder;
  AudioSource* source;
  ClipPtr music = Tone("music", 2.0);
  ClipPtr click = Tone("click", 0.1);
};

TEST_F(AudioSourceTest, RecordsPlaysOneShotsAndStops) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(click, 0.5f);
  source->Stop();

  const auto& e = recorder->events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kind, Kind::Play);
  EXPECT_EQ(e[0].clip, "music");
  EXPECT_EQ(e[0].source, "Speaker");
  EXPECT_FALSE(e[0].oneShot);
  EXPECT_TRUE(e[0].params.loop);
  EXPECT_EQ(e[1].clip, "click");
  EXPECT_TRUE(e[1].oneShot);
  EXPECT_FLOAT_EQ(e[1].params.volume, 0.5f);
  // Stop ends the clip only; the one-shot plays out.
  EXPECT_EQ(e[2].kind, Kind::Stop);
  EXPECT_EQ(e[2].clip, "music");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_GT(Peak(recorder->Render(256)), 0.0f);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
  source->clip = music;
  source->Play();
  engine.RunFor(0.5);
  source->Play();
  ASSERT_EQ(recorder->Plays("music").size(), 2u);
  // A restart first ends the running clip, so the events read Play, Stop, Play.
  EXPECT_EQ(recorder->events()[1].kind, Kind::Stop);
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInRealTimeEvenWhenTheGameIsFrozen) {
  Time::SetTimeScale(0.0f);
  source->clip = music;
  source->Play();
  // Unscaled time is the measure, since game time stands still here. The end is noticed on a
  // frame, so the recorded stop may come slightly after 2.0 seconds; 0.04 allows about two frames.
  double started = engine.clock().unscaledTime;
  engine.RunFor(1.9);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
  const auto& last = recorder->events().back();
  EXPECT_EQ(last.kind, Kind::Stop);
  EXPECT_NEAR(last.realTime - started, 2.0, 0.04);
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
  source->clip = music;
  // At double pitch the two-second clip lasts one second, so it is checked at 0.9 and again at
  // 1.1.
  source->pitch = 2.0f;
  source->Play();
  engine.RunFor(0.9);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
  source->clip = click;
  source->loop = true;
  source->Play();
  engine.RunFor(1.0);
  EXPECT_TRUE(source->isPlaying());
  // The position wraps: after one second of a 0.1-second clip it is still below the clip's length,
  // and no second Play was recorded.
  EXPECT_LT(source->time(), click->length());
  EXPECT_EQ(recorder->Plays().size(), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  source->clip = music;
  source->Play();
  engine.RunFor(0.5);
  source->Pause();
  // Kept to show that a second spent paused does not move the position, and that UnPause goes on
  // from there and not from the start.
  double at = source->time();
  engine.RunFor(1.0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), at);
  EXPECT_EQ(Peak(recorder->Render(256)), 0.0f);
  source->UnPause();
  engine.RunFor(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->time(), at);
}

TEST_F(AudioSourceTest, VolumeChangesReachTheOutput) {
  source->clip = music;
  source->Play();
  EXPECT_NEAR(Peak(recorder->Render(256)), 0.5f, 1e-4);
  source->volume = 0.5f;
  // The new volume reaches the output with the next frame: 0.5 times 0.5 gives 0.25.
  engine.Step();
  EXPECT_NEAR(Peak(recorder->Render(256)), 0.25f, 1e-4);
}

TEST_F(AudioSourceTest, ListenerSilencesEverythingAndPauseHoldsIt) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(click);

  AudioListener::SetVolume(0.0f);
  engine.Step();
  EXPECT_EQ(Peak(recorder->Render(256)), 0.0f);
  source->PlayOneShot(click);  // a click on a silenced screen is recorded as not heard
  EXPECT_FALSE(recorder->events().back().Audible());
  // Audibility belongs to the moment of the play, so the music started before the silence still
  // counts as heard.
  EXPECT_TRUE(recorder->Plays("music").front().Audible());

  // The volume is restored before pausing, so the silence that follows can only come from the
  // pause.
  AudioListener::SetVolume(1.0f);
  AudioListener::SetPause(true);
  engine.Step();
  double at = source->time();
  engine.RunFor(0.5);
  EXPECT_DOUBLE_EQ(source->time(), at);
  EXPECT_EQ(Peak(recorder->Render(256)), 0.0f);

  AudioListener::SetPause(false);
  engine.Step();
  EXPECT_GT(Peak(recorder->Render(256)), 0.0f);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndResetByANewAudioSystem) {
  AudioListener::SetVolume(3.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  AudioListener::SetPause(true);
  // Constructing another system is enough to put the static listener state back to full volume and
  // not paused.
  AudioSystem fresh(std::make_unique<RecordingBackend>(engine.clock()));
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsClipAndOneShots) {
  source->clip = music;
  source->Play();
  source->PlayOneShot(click);
  // Unlike Stop, disabling also ends one-shots, hence two Stop events, recorded without a frame in
  // between.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(std::count_if(recorder->events().begin(), recorder->events().end(),
                          [](const auto& e) { return e.kind == Kind::Stop; }),
            2);
  EXPECT_EQ(Peak(recorder->Render(256)), 0.0f);
}

TEST(AudioSourceWithoutAudio, StillTracksPlayback) {
  Engine engine;
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  // At 44100 Hz these 4410 samples last 0.1 seconds. The source has to notice the end by itself,
  // as no audio system was added.
  source->clip = AudioClip::FromFloat("short", 44100, 1, std::vector<float>(4410, 0.1f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
