#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/gameplay_ui/SoundCaptions.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// The race with the persistent sound controller, as a run from the menu has it.
class SoundCaptionsInRace : public SessionFixture {
 protected:
  SoundCaptionsInRace() {
    auto* o = cs::GameObject::Create("SoundController");
    o->AddComponent<cs::AudioSource>();
    o->AddComponent<SoundController>()->UseSynthesisedClips();
  }
  cs::RecordingBackend& audio() {
    return static_cast<cs::RecordingBackend&>(engine.GetSystem<cs::AudioSystem>()->backend());
  }
  cs::GameObject* Card() { return engine.FindPath("GameplayCanvas/HUD/SoundCaptions/Card"); }
  std::string Shown() {
    cs::GameObject* card = Card();
    return card && card->activeInHierarchy() ? card->FindPath("Caption")->GetComponent<cs::Text>()->text : "";
  }
  // Steps one frame at a time until `done`, and for every clip of `clips` that starts in a frame,
  // what the caption card showed at the end of it.
  std::vector<std::string> CaptionsWithClips(const std::vector<std::string>& clips,
                                             const std::function<bool()>& done, double seconds) {
    std::vector<std::string> seen;
    std::size_t heard = 0;
    for (double t = 0; t < seconds && !done(); t += cs::Clock::kFixedDelta) {
      engine.Step();
      std::size_t now = 0;
      for (const std::string& clip : clips) now += audio().Plays(clip).size();
      for (; heard < now; ++heard) seen.push_back(Shown());
    }
    return seen;
  }
};

// "3", "2", "1" beep and "GO" beeps long; each beep is written out in the frame it sounds, and
// the caption goes a moment after the last one.
TEST_F(SoundCaptionsInRace, EachCountdownBeepShowsItsCaptionAsItSounds) {
  Open(2);
  const auto seen = CaptionsWithClips(
      {"timerCounter", "finalTimeCounter"}, [this] { return gm().isGameStarted; }, 10.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"BEEP", "BEEP", "BEEP", "LONG BEEP"}));
  engine.RunFor(SoundCaptions::kShown);
  EXPECT_EQ(Shown(), "");
}

// The chime of a taken park and the siren: each shows with its sound.
TEST_F(SoundCaptionsInRace, TheParkedChimeAndTheSirenShowWithTheirSounds) {
  Open(2);
  RunToStart();
  engine.RunFor(SoundCaptions::kShown);
  ASSERT_EQ(Shown(), "");
  SetAutoplay(true);
  EXPECT_EQ(CaptionsWithClips(
                {"rightParking"}, [this] { return gm().isGameComplete; }, 120.0),
            std::vector<std::string>{"CHIME"});
  SetAutoplay(false);
  SoundController::instance->IngamePoliceSiren();
  engine.Step();
  EXPECT_FALSE(audio().Plays("In_Game_Siren").empty());
  EXPECT_EQ(Shown(), "SIREN");
}

// A player who cannot hear may have the sound off: the captions come all the same.
TEST_F(SoundCaptionsInRace, TheCaptionsComeWithTheSoundSwitchedOff) {
  cs::PlayerPrefs::SetInt("sound", 1);  // off
  Open(2);
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        std::string now = Shown();
        if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
        return gm().isGameStarted;
      },
      10.0));
  EXPECT_TRUE(audio().Plays("timerCounter").empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"BEEP", "LONG BEEP"}));
}

// Switched off in the settings, the beeps sound without a word written out.
TEST_F(SoundCaptionsInRace, SwitchedOffTheCuesSoundUncaptioned) {
  cs::PlayerPrefs::SetInt("SoundCaptions", 0);
  Open(2);
  const auto seen = CaptionsWithClips(
      {"timerCounter", "finalTimeCounter"}, [this] { return gm().isGameStarted; }, 10.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", ""}));
}

}  // namespace
}  // namespace game::test
