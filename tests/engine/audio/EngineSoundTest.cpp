/*
 * Checks how a car's engine note is derived from speed and throttle, and what happens when it is
 * stopped or has no source. EngineSound writes pitch and volume to the AudioSource on the same
 * object each frame, so the tests set its fields, step once and read the source. Expected values
 * are computed from the component's own tuning fields, so those can be retuned without editing the
 * table.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace cs;

namespace {

TEST(EngineSound, PitchAndVolumeFollowTheSpeed) {
  Engine engine;
  auto backend = std::make_unique<RecordingBackend>(engine.clock());
  RecordingBackend* recorder = backend.get();
  engine.AddSystem<AudioSystem>(std::move(backend));
  GameObject* car = GameObject::Create("Car");
  auto* source = car->AddComponent<AudioSource>();
  source->clip = AudioClip::FromFloat("engine_hum", 44100, 1, std::vector<float>(4410, 0.25f));
  auto* sound = car->AddComponent<EngineSound>();
  // The first frame starts the source; nothing here calls Play.
  engine.Step();

  ASSERT_EQ(recorder->Plays().size(), 1u);
  EXPECT_EQ(recorder->Plays().front().clip, "engine_hum");
  EXPECT_TRUE(recorder->Plays().front().params.loop);
  EXPECT_FLOAT_EQ(recorder->Plays().front().params.pitch, sound->idlePitch) << "starts at idle, not at 1";

  struct Case {
    float speed;
    float throttle;
    float volumeScale;
    float pitch;
    float volume;
  };
  // Speed blends evenly from idle to top over 120 km/h, so 60 km/h lands halfway on both pitch and
  // volume.
  const float midPitch = (sound->idlePitch + sound->topPitch) / 2;
  const float midVolume = (sound->idleVolume + sound->topVolume) / 2;
  const float pedalPitch = sound->idlePitch + sound->throttlePitch;
  const float pedalVolume = sound->idleVolume + sound->throttleVolume;
  // Beyond 120 the values hold, so 400 expects the same as 120. Reverse uses the size of the speed
  // and multiplies only the pitch, while volumeScale multiplies only the volume.
  for (Case c : {Case{0.0f, 0.0f, 1.0f, sound->idlePitch, sound->idleVolume},
                 Case{0.0f, 1.0f, 1.0f, pedalPitch, pedalVolume},  // revving at a standstill
                 Case{60.0f, 0.0f, 1.0f, midPitch, midVolume},
                 Case{-60.0f, 0.0f, 1.0f, midPitch * sound->reversePitch, midVolume},  // reverse whines
                 Case{120.0f, 0.0f, 1.0f, sound->topPitch, sound->topVolume},
                 Case{400.0f, 0.0f, 1.0f, sound->topPitch, sound->topVolume},
                 Case{60.0f, 0.0f, 0.5f, midPitch, midVolume * 0.5f},  // the effects volume
                 Case{60.0f, 0.0f, 0.0f, midPitch, 0.0f}}) {
    sound->speed = c.speed;
    sound->throttle = c.throttle;
    sound->volumeScale = c.volumeScale;
    // A single frame must reach the target exactly, so smoothing the change over several frames
    // would fail these checks.
    engine.Step();
    EXPECT_FLOAT_EQ(source->pitch, c.pitch) << c.speed << " km/h, throttle " << c.throttle;
    EXPECT_FLOAT_EQ(source->volume, c.volume) << c.speed << " km/h, scale " << c.volumeScale;
  }
  // The last case has zero volume, which silences the source without stopping it.
  EXPECT_TRUE(source->isPlaying());
  // Guards the reverse case: with a factor of 1 it could not tell reverse from forward.
  EXPECT_GT(midPitch * sound->reversePitch, midPitch);
}

TEST(EngineSound, AStoppedRaceHoldsTheNoteAndItGoesOnAfterwards) {
  Engine engine;
  engine.AddSystem<AudioSystem>(std::make_unique<RecordingBackend>(engine.clock()));
  GameObject* car = GameObject::Create("Car");
  auto* source = car->AddComponent<AudioSource>();
  source->clip = AudioClip::FromFloat("engine_hum", 44100, 1, std::vector<float>(4410, 0.25f));
  auto* sound = car->AddComponent<EngineSound>();
  engine.Step();
  ASSERT_TRUE(source->isPlaying());
  // Clearing the flag stops the source on the next frame, and setting it starts playback again
  // without a call to Play.
  sound->running = false;
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
  sound->running = true;
  engine.Step();
  EXPECT_TRUE(source->isPlaying());
}

TEST(EngineSound, WithoutASourceItWarnsAndStaysQuiet) {
  Engine engine;
  LogCapture log;
  // No source is added to the object, so the component has to get through its first frame without
  // one.
  GameObject::Create("Car")->AddComponent<EngineSound>();
  engine.Step();
  EXPECT_TRUE(log.Contains("no AudioSource"));
}

}  // namespace
