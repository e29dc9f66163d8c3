/*
 * Runs the SDL mixer backend once on SDL's dummy driver and once with a driver name that does not
 * exist. The environment variable is set before the backend is constructed, because the device is
 * opened during construction. The log capture also comes first, so that it sees the messages of
 * that opening.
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
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) saved_ = d;
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }
  // Empty stands for a variable that was not set, which TearDown restores by unsetting it.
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
  // No sound 99 was started; stopping it must not log anything either.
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
  // Counted after the whole sequence of calls, so the one line covers the failed opening and each
  // call made without a device.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("playing silently"));
}

}  // namespace
