/*
 * Drives SoundController with a back end that records each play, so the tests check clip names,
 * counts and the state of the audio source. The base fixture builds an engine with one controller;
 * two derived ones change how ClipBank supplies the clips before that controller is made. The last
 * tests leave the controller out and run ClipSynthesis, which fills the bank from a thread or once
 * per frame. The bank and its switches are shared by the whole process, so tests that change them
 * have to restore or forget them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/ClipBank.h"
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
    // The first frame lets the controller start before a test uses it.
    engine.Step();
  }
  // The controller plays through an AudioSource on its own object, so that is added first.
  SoundController* Make(const std::string& name) {
    auto* o = cs::GameObject::Create(name);
    o->AddComponent<cs::AudioSource>();
    auto* s = o->AddComponent<SoundController>();
    s->UseSynthesisedClips();
    return s;
  }
  cs::RecordingBackend& Rec() { return static_cast<cs::RecordingBackend&>(audio->backend()); }
  // Steps one frame before counting, so a call moves time on as well as looking. The count covers
  // all plays since the last Clear, not just the newest frame.
  int Plays(const std::string& clip) {
    engine.Step();
    return static_cast<int>(Rec().Plays(clip).size());
  }
  cs::AudioSource& Source() { return *sound->GetComponent<cs::AudioSource>(); }

  // Declared before the engine and so destroyed after it: the directory of the prefs file outlives
  // the store that uses it.
  cs::test::TempDir dir{"curbside-sound"};
  cs::Engine engine;
  // Both point to objects that belong to the engine.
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
  // Compares pointers: the last seconds must have a clip of their own.
  EXPECT_NE(sound->timerCounter, sound->finalTimeCounter);
}

TEST_F(SoundControllerTest, MusicAndJinglesFollowTheMusicSwitchAndOneShotsTheSoundSwitch) {
  // Zero means on and any other value off; the last row tries 2 and -1 for that reason.
  struct Case {
    int music, sound;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
    Constants::setMusic(c.music);
    Constants::setSound(c.sound);
    // The clip names repeat in each case, so the counts have to start from zero.
    Rec().Clear();
    bool music = c.music == 0, effects = c.sound == 0;
    sound->MenuMusicPlay();
    EXPECT_EQ(Plays("menu_music_clip"), music ? 1 : 0);
    EXPECT_EQ(Source().isPlaying(), music);
    // Looping is required just when the music is on; with it off nothing plays and the flag does
    // not matter.
    EXPECT_TRUE(Source().loop || !music);
    // The two jingles go by the music switch, although they sound like effects.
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
  // With the music off the same two calls stop what is playing and start nothing in its place.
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
  // A tenth of a second past the end, so the jingle is over and would have started again if it
  // looped.
  engine.RunFor(sound->level_complete->length() + 0.1);
  EXPECT_FALSE(Source().isPlaying());
}

TEST_F(SoundControllerTest, ASecondControllerKeepsTheFirstAndItsMusicButResetsTheListener) {
  sound->MenuMusicPlay();
  cs::AudioListener::SetVolume(0.0f);
  cs::AudioListener::SetPause(true);
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling.
  cs::Ref<SoundController> second = Make("SecondController");
  // The second controller needs frames to start, find the first one in place and be destroyed.
  engine.Step();
  engine.Step();
  EXPECT_EQ(SoundController::instance, sound);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Source().isPlaying());
  // The listener was muted and paused above, so these values show that starting a second
  // controller resets both.
  EXPECT_EQ(cs::AudioListener::volume(), 1.0f);
  EXPECT_FALSE(cs::AudioListener::pause());
  // It moved to the persistent scene, so a scene change keeps it.
  EXPECT_EQ(sound->gameObject().scene(), &engine.PersistentScene());
}

TEST_F(SoundControllerTest, ClicksAreSilentWhileTheListenerIsMuted) {
  cs::AudioListener::SetVolume(0.0f);
  engine.Step();
  // Clears what was recorded while the mute took effect, so the click is the one play left.
  Rec().Clear();
  sound->ButtonSoundPlay();
  engine.Step();
  auto plays = Rec().Plays("btn_sound_clip");
  // A muted click is still recorded as a play; what changes is that it cannot be heard.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].Audible());
}

// A window does not wait for the sounds: they come from the clip bank once made (by its worker;
// here by the test), and music asked for before its loop is made begins once it is.
class SoundControllerInAWindowTest : public SoundControllerTest {
 protected:
  // The bank is emptied and waiting switched off before the base set-up, because that is where the
  // controller is made and given its clips.
  void SetUp() override {
    ClipBank::Forget();
    SoundController::waitForClips = false;
    SoundControllerTest::SetUp();
  }
  // A static flag, so leaving it off would reach the tests that run afterwards.
  void TearDown() override { SoundController::waitForClips = true; }
};

TEST_F(SoundControllerInAWindowTest, MusicAskedForBeforeItsLoopIsMadeBeginsOnceItIs) {
  EXPECT_FALSE(sound->menu_music_clip);
  sound->MenuMusicPlay();
  // Checked over two frames, so a start that comes one frame late would show as well.
  EXPECT_EQ(Plays("menu_music_clip"), 0);
  EXPECT_EQ(Plays("menu_music_clip"), 0);
  EXPECT_FALSE(Source().isPlaying());

  // Clip 0 is the menu music and clip 1 the in-game music.
  ClipBank::Make(1);  // another clip is made first: still nothing
  EXPECT_EQ(Plays("menu_music_clip"), 0);
  // The frame stepped by Plays is the one in which the controller picks up the finished clip.
  EXPECT_EQ(sound->ingame_music_clip, ClipBank::Made(1));

  ClipBank::Make(0);
  EXPECT_EQ(Plays("menu_music_clip"), 1);
  EXPECT_TRUE(Source().isPlaying() && Source().loop);
  EXPECT_EQ(Plays("menu_music_clip"), 1) << "it begins once";
}

TEST_F(SoundControllerInAWindowTest, MusicSwitchedOffOrReplacedWhileItsLoopIsMadeDoesNotBegin) {
  sound->MenuMusicPlay();
  Constants::setMusic(1);
  // Withdraws the request that is still waiting for its loop, so finishing the clip below starts
  // nothing.
  sound->StopMusicCheck();
  ClipBank::Make(0);
  EXPECT_EQ(Plays("menu_music_clip"), 0);

  Constants::setMusic(0);
  sound->IngameMusicPlay();
  sound->MenuMusicPlay();  // its loop is made, so it begins now, in place of the one asked for before
  // The in-game loop was asked for first and is ready now, but the later menu request has taken
  // its place.
  ClipBank::Make(1);
  EXPECT_EQ(Plays("menu_music_clip"), 1);
  EXPECT_EQ(Plays("ingame_music_clip"), 0);
}

// A run nobody hears (headless) makes a clip only when it is first played, and the music loops
// as their length alone: they keep time as the heard ones do.
class SoundControllerUnheardTest : public SoundControllerTest {
 protected:
  // Set before the base set-up, so the controller is built with a bank that already knows it is
  // not heard.
  void SetUp() override {
    ClipBank::SetHeard(false);
    SoundControllerTest::SetUp();
  }
  void TearDown() override { ClipBank::SetHeard(true); }
};

TEST_F(SoundControllerUnheardTest, EachClipIsMadeWhenFirstPlayedAndTheLoopsKeepTheirLength) {
  // The controller exists by now, so setting it up must not make any clip.
  for (int i = 0; i < ClipBank::kCount; ++i) EXPECT_FALSE(ClipBank::Made(i)) << ClipBank::Name(i);
  sound->MenuMusicPlay();
  EXPECT_EQ(Plays("menu_music_clip"), 1);
  ASSERT_TRUE(sound->menu_music_clip);
  // No samples, yet a length of 16 beats * 60 / 96 = 10 s, which is enough to time the loop.
  EXPECT_TRUE(sound->menu_music_clip->samples().empty());
  EXPECT_NEAR(sound->menu_music_clip->length(), 4 * 4 * 60.0 / 96, 1e-3);
  EXPECT_TRUE(Source().isPlaying() && Source().loop);
  // One second past the end of the loop, where a clip played once would have stopped.
  engine.RunFor(sound->menu_music_clip->length() + 1.0);
  EXPECT_TRUE(Source().isPlaying()) << "it loops";

  sound->ButtonSoundPlay();
  EXPECT_EQ(Plays("btn_sound_clip"), 1);
  ASSERT_TRUE(sound->btn_sound_clip);
  EXPECT_FALSE(sound->btn_sound_clip->samples().empty()) << "the short sounds are made whole";
  EXPECT_FALSE(ClipBank::Made(1)) << "the driving loop has not been asked for";
  EXPECT_FALSE(ClipBank::Made(4)) << "nor the jingle";

  // Asking for the jingle makes it at once, which is why its length can be read in the next
  // statement.
  sound->LevelCompleteSound();
  engine.RunFor(sound->level_complete->length() + 0.1);
  EXPECT_FALSE(Source().isPlaying()) << "the jingle ends when its length is up";
}

TEST(ClipSynthesisTest, MakesEveryClipOnItsOwnThreadAndStopsWithTheEngine) {
  ClipBank::Forget();
  {
    // The inner scope ends the engine, and with it the worker, before the bank is emptied again.
    cs::Engine engine;
    engine.AddSystem<ClipSynthesis>();
    // Nobody asks for a clip here; the worker makes them all, the music first.
    for (int i = 0; i < 60000 && !ClipBank::Made(ClipBank::kCount - 1); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above looks at the last clip alone, so each one is checked here.
    for (int i = 0; i < ClipBank::kCount; ++i) {
      cs::ClipPtr clip = ClipBank::Made(i);
      ASSERT_TRUE(clip) << ClipBank::Name(i);
      EXPECT_EQ(clip->name(), ClipBank::Name(i));
    }
  }
  // Without this the last clip would still be there from the first half, and the final check would
  // fail.
  ClipBank::Forget();
  {
    cs::Engine engine;  // ends while the first loop is still being made: the end waits for it
    engine.AddSystem<ClipSynthesis>();
  }
  // The worker stops after the clip it is busy with and does not go on to the rest.
  EXPECT_FALSE(ClipBank::Made(ClipBank::kCount - 1));
}

TEST(ClipSynthesisTest, WithoutAThreadMakesOneClipAtTheEndOfEachFrameInOrder) {
  ClipBank::Forget();
  cs::Engine engine;
  // With false there is no worker, and the clips are made inside Step, one per frame.
  engine.AddSystem<ClipSynthesis>(false);
  EXPECT_FALSE(ClipBank::Made(0));  // nothing before the first frame has been drawn
  for (int frame = 0; frame < ClipBank::kCount; ++frame) {
    engine.Step();
    EXPECT_TRUE(ClipBank::Made(frame)) << ClipBank::Name(frame);
    // The next clip must still be missing, which shows that a frame makes no more than one. The
    // condition keeps the index inside the bank on the last frame.
    if (frame + 1 < ClipBank::kCount) EXPECT_FALSE(ClipBank::Made(frame + 1)) << ClipBank::Name(frame + 1);
  }
  // Leaves the bank empty for tests that follow in the same process.
  ClipBank::Forget();
}

}  // namespace game::test
