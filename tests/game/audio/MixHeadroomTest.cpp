/*
 * Plays the game through its menus and into level one while mixing the sound of each frame, and
 * measures what comes out. Listen steps the engine, asks the recording back end for as many frames
 * as that step lasts and adds them to a Loudness. One test adds up a whole session to show that
 * the mix stays below full scale; the other measures separate stretches to follow the engine note
 * through throttle, pause and the sound settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/EngineSound.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/input/InputSystem.h"
#include "game/bot/AutoPilot.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

// What reached the speakers over a stretch of play.
struct Loudness {
  float peak = 0.0f;
  long fullScale = 0;  // samples at (or clamped to) full scale
  double sumSquares = 0.0;
  long samples = 0;
  // An empty measurement counts as silence instead of dividing by zero.
  double Rms() const { return samples ? std::sqrt(sumSquares / static_cast<double>(samples)) : 0.0; }
};

// The real game with its recording back end mixed frame by frame, as a sound device would.
class MixHeadroomTest : public GameFixture {
 protected:
  void TearDown() override {
    SetAutoplay(false);
    GameFixture::TearDown();
  }
  // Steps for `seconds` of real time, mixing what each frame plays into `into`.
  void Listen(double seconds, Loudness& into) {
    // The sound of one engine step, rounded to whole frames: a step of 1/60 s at a rate of 48,000
    // would give 800. Mixing exactly that much keeps the sound in step with the game.
    const int frames = static_cast<int>(std::lround(cs::Engine::kHeadlessStep * cs::RecordingBackend::kRate));
    for (double t = 0.0; t < seconds; t += cs::Engine::kHeadlessStep) {
      engine->Step();
      for (float s : Audio().Render(frames)) {
        float a = std::abs(s);
        into.peak = std::max(into.peak, a);
        if (a >= 1.0f) ++into.fullScale;
        into.sumSquares += static_cast<double>(s) * s;
        ++into.samples;
      }
    }
  }
  // Needs the main menu on screen, so StartToMenu has to run first. The clicks follow the order in
  // which the panels open one another.
  void ToLevelOne() {
    Click("MainMenuCanvas/MainMenuPanel/PlayButton");
    Click("MainMenuCanvas/LevelSelection/Level1/Face");
    Click("MainMenuCanvas/LevelSelection/NextButton");
    Click("MainMenuCanvas/CarSelection/PlayButton");
  }
};

TEST_F(MixHeadroomTest, MenuCountdownDrivingParkingAndTheJingleNeverReachFullScale) {
  SetAutoplay(true);
  StartToMenu();
  Loudness all;
  Listen(30.0, all);  // the menu music
  ToLevelOne();
  Listen(4.0, all);
  ASSERT_EQ(Scene(), kGamePlayScene);
  Click("IntroCanvas/Animation_Panel/SkipBtn");
  // Waits up to 120 s for the level to be cleared. Going in slices of one second lets the loop
  // stop soon after the panel appears, and all of it is still measured.
  for (int i = 0; i < 120 && !Active("GameplayCanvas/levelClearPanel"); ++i) Listen(1.0, all);
  ASSERT_TRUE(Active("GameplayCanvas/levelClearPanel"));
  Listen(12.0, all);  // the jingle and the stars
  // Samples are counted per channel, so the two channels are divided out: 60 s of sound are 120 *
  // kRate samples.
  double seconds = static_cast<double>(all.samples) / 2.0 / cs::RecordingBackend::kRate;
  RecordProperty("peak", std::to_string(all.peak));
  RecordProperty("full_scale_samples", std::to_string(all.fullScale));
  std::printf("mixed %.1f s: peak %.4f, %ld samples at full scale, rms %.4f\n", seconds, all.peak,
              all.fullScale, all.Rms());
  // A run cut short could stay below full scale without having played much.
  EXPECT_GE(seconds, 60.0);
  EXPECT_EQ(all.fullScale, 0);
  EXPECT_LT(all.peak, 1.0f);
  EXPECT_GT(all.Rms(), 0.01) << "and it is not silence";
}

TEST_F(MixHeadroomTest, TheEngineNoteFollowsTheThrottleAndStopsWithTheRace) {
  cs::PlayerPrefs::SetInt("music", 1);  // so what is heard is the car
  StartToMenu();
  ToLevelOne();
  // These four seconds are played and not measured. The temporary Loudness lives until the end of
  // the statement, which covers the call.
  Listen(4.0, *std::make_unique<Loudness>());
  Click("IntroCanvas/Animation_Panel/SkipBtn");
  Loudness countdown;
  Listen(5.0, countdown);
  ASSERT_TRUE(Active("GameplayCanvas/BtnsPanel"));
  auto* input = engine->GetSystem<cs::InputSystem>();
  auto* note = engine->FindObjectOfType<cs::EngineSound>();
  ASSERT_NE(note, nullptr);
  // Read before the throttle is pressed, as the mark the later pitch is compared with.
  const float idle = note->pitch();

  Loudness driving;
  // The key stays down until Release, so the whole stretch is driven with the throttle held.
  input->Press(cs::DrivingInput::Accelerate);
  Listen(3.0, driving);
  EXPECT_GT(note->pitch(), idle + 0.2f) << "the note climbs with the speed";
  input->Release(cs::DrivingInput::Accelerate);
  EXPECT_GT(driving.Rms(), 0.03) << "the engine is heard while the throttle is held";
  EXPECT_GT(countdown.Rms(), 0.01) << "and idles during the countdown";

  Click("GameplayCanvas/BtnsPanel/PauseButton");
  Loudness paused;
  Listen(1.0, paused);
  EXPECT_EQ(paused.peak, 0.0f) << "the pause panel holds the note";
  Click("GameplayCanvas/pausePanel/Card/ResumeButton");

  cs::PlayerPrefs::SetInt("sound", 1);
  Loudness switchedOff, settling;
  // Kept in a Loudness of its own, so the tail of the old setting does not spoil the exact zero
  // expected below.
  Listen(0.05, settling);  // a change reaches the sound in the frame after
  Listen(1.0, switchedOff);
  EXPECT_EQ(switchedOff.peak, 0.0f) << "the sound switch silences the car";

  cs::PlayerPrefs::SetInt("sound", 0);
  cs::PlayerPrefs::SetInt("SoundVolume", 40);
  Listen(0.05, settling);
  // The stored volume is a percentage: 40 becomes a scale of 0.4.
  EXPECT_FLOAT_EQ(note->volumeScale, 0.4f) << "the effects volume scales the note";
}

}  // namespace
}  // namespace game::test
