#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/SoundController.h"
#include "game/settings/Constants.h"
#include "tests/support/TempDir.h"

namespace game::test {

class SoundControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem<cs::PrefsStore>(dir.path() / "prefs.json");
    audio = &engine.AddSystem<cs::AudioSystem>(std::make_unique<cs::RecordingBackend>(engine.clock()));
    sound = Make("SoundController");
    engine.Step();
  }
  SoundController* Make(const std::string& name) {
    auto* o = cs::GameObject::Create(name);
    o->AddComponent<cs::AudioSource>();
    auto* s = o->AddComponent<SoundController>();
    s->UseSynthesisedClips();
    return s;
  }
  cs::RecordingBackend& Rec() { return static_cast<cs::RecordingBackend&>(audio->backend()); }
  int Plays(const std::string& clip) {
    engine.Step();
    return static_cast<int>(Rec().Plays(clip).size());
  }
  cs::AudioSource& Source() { return *sound->GetComponent<cs::AudioSource>(); }

  cs::test::TempDir dir{"curbside-sound"};
  cs::Engine engine;
  cs::AudioSystem* audio = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, EveryClipIsSynthesisedAndTheMusicIsLongEnoughToLoop) {
  for (const cs::ClipPtr& clip :
       {sound->menu_music_clip, sound->ingame_music_clip, sound->btn_sound_clip, sound->In_Game_Siren,
        sound->level_complete, sound->game_over, sound->wrongParking, sound->rightParking,
        sound->timerCounter, sound->finalTimeCounter, sound->carCrash, sound->starsCollect})
    ASSERT_TRUE(clip && clip->frames() > 0);
  EXPECT_GT(sound->menu_music_clip->length(), 4.0);
  EXPECT_GT(sound->ingame_music_clip->length(), 4.0);
  EXPECT_NE(sound->timerCounter, sound->finalTimeCounter);
}

TEST_F(SoundControllerTest, MusicAndJinglesFollowTheMusicSwitchAndOneShotsTheSoundSwitch) {
  struct Case {
    int music, sound;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
    Constants::setMusic(c.music);
    Constants::setSound(c.sound);
    Rec().Clear();
    bool music = c.music == 0, effects = c.sound == 0;
    sound->MenuMusicPlay();
    EXPECT_EQ(Plays("menu_music_clip"), music ? 1 : 0);
    EXPECT_EQ(Source().isPlaying(), music);
    EXPECT_TRUE(Source().loop || !music);
    sound->LevelCompleteSound();
    EXPECT_EQ(Plays("level_complete"), music ? 1 : 0);
    sound->GameOverSound();
    EXPECT_EQ(Plays("game_over"), music ? 1 : 0);
    sound->ButtonSoundPlay();
    sound->TimeCounter();
    sound->FinalTimerCounter();
    sound->StarsSoundPlay();
    EXPECT_EQ(Plays("btn_sound_clip"), effects ? 1 : 0);
    EXPECT_EQ(Plays("timerCounter"), effects ? 1 : 0);
    EXPECT_EQ(Plays("finalTimeCounter"), effects ? 1 : 0);
    EXPECT_EQ(Plays("starsCollect"), effects ? 1 : 0);
    sound->IngamePoliceSiren();  // ungated
    EXPECT_EQ(Plays("In_Game_Siren"), 1);
  }
}

TEST_F(SoundControllerTest, GameplayStartReplacesTheMenuMusicOrStaysSilent) {
  sound->StopMusicCheck();
  sound->IngameMusicPlay();
  engine.Step();
  EXPECT_EQ(Source().clip->name(), "ingame_music_clip");
  EXPECT_TRUE(Source().isPlaying() && Source().loop);
  Constants::setMusic(1);
  sound->StopMusicCheck();
  sound->IngameMusicPlay();
  EXPECT_FALSE(Source().isPlaying());
}

TEST_F(SoundControllerTest, TheJingleReplacesTheMusicOnceAndTheSourceFallsSilent) {
  sound->MenuMusicPlay();
  sound->LevelCompleteSound();
  EXPECT_EQ(Source().clip->name(), "level_complete");
  EXPECT_FALSE(Source().loop);
  engine.RunFor(sound->level_complete->length() + 0.1);
  EXPECT_FALSE(Source().isPlaying());
}

TEST_F(SoundControllerTest, ASecondControllerKeepsTheFirstAndItsMusicButResetsTheListener) {
  sound->MenuMusicPlay();
  cs::AudioListener::SetVolume(0.0f);
  cs::AudioListener::SetPause(true);
  cs::Ref<SoundController> second = Make("SecondController");
  engine.Step();
  engine.Step();
  EXPECT_EQ(SoundController::instance, sound);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_EQ(cs::AudioListener::volume(), 1.0f);
  EXPECT_FALSE(cs::AudioListener::pause());
  // It moved to the persistent scene, so a scene change keeps it.
  EXPECT_EQ(sound->gameObject().scene(), &engine.PersistentScene());
}

TEST_F(SoundControllerTest, ClicksAreSilentWhileTheListenerIsMuted) {
  cs::AudioListener::SetVolume(0.0f);
  engine.Step();
  Rec().Clear();
  sound->ButtonSoundPlay();
  engine.Step();
  auto plays = Rec().Plays("btn_sound_clip");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].Audible());
}

}  // namespace game::test
