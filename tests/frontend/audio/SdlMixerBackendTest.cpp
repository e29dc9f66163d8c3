/*
 * Runs the mixer backend on whichever audio driver SDL_AUDIODRIVER names: "dummy" plays the part
 * of a working device and an unknown name that of a missing one. Each case sets the variable
 * before the backend opens, sends it playback calls or device events, and judges the result by
 * isOpen(), sampleRate() and the captured log. The fixture puts the variable back, so a case
 * cannot leak its driver into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "frontend/audio/SdlMixerBackend.h"

using namespace cs;

namespace {

// Restores the audio driver choice of the environment after each case.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) saved_ = d;
  }
  void TearDown() override {
    // Unset and set-to-nothing both leave saved_ empty, and both end as unset.
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(SdlMixerBackendTest, OpensTheDummyDeviceAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  SdlMixerBackend backend;
  ASSERT_TRUE(backend.isOpen()) << (log.Lines().empty() ? "" : log.Lines().front());
  EXPECT_GT(backend.sampleRate(), 0);
  ClipPtr clip = AudioClip::FromFloat("beep", 48000, 1, std::vector<float>(4800, 0.2f));
  backend.SetListener(0.5f, false);
  backend.Start({1, clip, {}, "Speaker", false});
  backend.Set(1, {0.5f, 1.5f, true, false});
  backend.Stop(1);
  // Id 99 was never started; stopping it must not add a log line either.
  backend.Stop(99);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SdlMixerBackendTest, WithoutADeviceItRunsSilentlyAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  SdlMixerBackend backend;
  EXPECT_FALSE(backend.isOpen());
  EXPECT_EQ(backend.sampleRate(), 0);
  ClipPtr clip = AudioClip::FromFloat("beep", 44100, 1, std::vector<float>(441, 0.2f));
  backend.Start({1, clip, {}, "Speaker", true});
  backend.Set(1, {});
  backend.SetListener(0.0f, true);
  backend.Stop(1);
  // The calls on the closed backend log nothing more, so one line is the total.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("playing silently"));
}

// A game started without a sound device, or whose device went away, used to stay silent until it
// was restarted. Music waits for the device; a one-shot would only sound late.
TEST_F(SdlMixerBackendTest, ADeviceThatAppearsLaterIsOpenedAndOneThatGoesAwayIsLetGo) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  SdlMixerBackend backend(false);
  backend.Open();
  ASSERT_FALSE(backend.isOpen());
  ClipPtr clip = AudioClip::FromFloat("music", 44100, 1, std::vector<float>(441, 0.2f));
  backend.Start({1, clip, {1.0f, 1.0f, true, false}, "Music", false});
  backend.Start({2, clip, {}, "Chime", true});

  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device is there now
  const Uint64 now = SDL_GetTicks64();
  // Retry is handed the time, so no sleep is needed. `now` is read after the failed Open(), so
  // adding the full interval is certainly late enough, while half of it is too soon.
  backend.Retry(now + SdlMixerBackend::kRetryMilliseconds / 2);
  EXPECT_FALSE(backend.isOpen()) << "looked for again only every few seconds";
  backend.Retry(now + SdlMixerBackend::kRetryMilliseconds);
  ASSERT_TRUE(backend.isOpen());
  EXPECT_TRUE(log.Contains("a sound device appeared: dummy device"));

  SDL_Event gone{};
  gone.type = SDL_AUDIODEVICEREMOVED;
  gone.adevice.which = backend.deviceId() + 1;  // another device
  // Only the removal of the backend's own device may close it, so an id that is off by one is
  // ignored.
  backend.Handle(gone);
  EXPECT_TRUE(backend.isOpen());
  gone.adevice.which = backend.deviceId();
  backend.Handle(gone);
  EXPECT_FALSE(backend.isOpen());
  EXPECT_TRUE(log.Contains("the sound device went away"));
  backend.Start({3, clip, {}, "Chime", true});  // silently dropped

  SDL_Event added{};
  added.type = SDL_AUDIODEVICEADDED;
  // The added event opens the device at once, without a Retry call or a wait for the interval.
  backend.Handle(added);
  EXPECT_TRUE(backend.isOpen());
  EXPECT_EQ(backend.sampleRate(), 44100) << "fed at the rate the mixer had";
}

}  // namespace
