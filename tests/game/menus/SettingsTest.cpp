/*
 * Drives the settings screen through the menu's own buttons and checks three things after a press:
 * what the panel shows, what PlayerPrefs holds, and what the audio source or input system now
 * uses. A test starts with StartToMenu() and opens the panel before it presses anything on it,
 * because the controls are found by their path under the menu canvas. Install() stands for a
 * restart of the game: preferences written before it are expected to be in force after it. Music
 * and sound store 0 for on and 1 for off, while the sound captions store 1 for on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundController.h"
#include "game/menus/OptionsUIController.h"
#include "game/settings/Constants.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
using cs::PlayerPrefs;

namespace {
const std::string kMenu = "MainMenuCanvas/";
const std::string kSettings = kMenu + "SettingsPanel/Card/";
}  // namespace

// Both helpers look their object up again on each call, so no reference is held across Install().
// They dereference the result at once and so need the menu to be up.
class SettingsTest : public GameFixture {
 protected:
  OptionsUIController& Options() {
    return *Find(kMenu + "SettingsPanel")->GetComponent<OptionsUIController>();
  }
  cs::AudioSource& Source() { return *SoundController::instance->GetComponent<cs::AudioSource>(); }
};

// Before the first opening there is no "music" key at all; opening the panel is what writes it.
// The -1 default tells a missing key from a stored 0, which here means on.
TEST_F(SettingsTest, FirstOpeningWritesBothSwitchesOnAndTicksTilt) {
  StartToMenu();
  EXPECT_FALSE(PlayerPrefs::HasKey("music"));
  Click(kMenu + "MainMenuPanel/SettingsButton");
  EXPECT_FALSE(Active(kMenu + "MainMenuPanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
  EXPECT_EQ(Options().music_Img->sprite, Options().btnOn_Img);
  EXPECT_EQ(Options().sound_Img->sprite, Options().btnOn_Img);
  EXPECT_EQ(Options().tilt_Img->sprite, Options().checkboxOn);
  EXPECT_EQ(Options().button_Img->sprite, Options().checkboxOff);
  Click(kSettings + "BackButton");
  EXPECT_TRUE(Active(kMenu + "MainMenuPanel"));
}

TEST_F(SettingsTest, TiltShowsAsUnavailableWhereNoSensorCanTilt) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  // The label is read after a frame has run, both here and after the sensor is reported below.
  engine->Step();
  EXPECT_TRUE(Active(kSettings + "TiltUnavailable")) << "no tilt sensor here";
  // The choice is still the player's to make and keep, for a device that tilts.
  Click(kSettings + "TiltCheckbox");
  EXPECT_EQ(Constants::GetVehicleControl(), "tilt");
  // A browser reports its motion a little after the page starts.
  engine->GetSystem<cs::InputSystem>()->SetTiltSensor(true);
  engine->Step();
  EXPECT_FALSE(Active(kSettings + "TiltUnavailable"));
}

// Off must stop the source, not just mute it, and on must start the clip over.
TEST_F(SettingsTest, MusicSwitchStopsTheMusicAtOnceAndRestartsTheMenuMusicFromItsStart) {
  StartToMenu();
  ASSERT_TRUE(Source().isPlaying());
  EXPECT_EQ(Source().clip->name(), "menu_music_clip");
  Click(kMenu + "MainMenuPanel/SettingsButton");
  // One second of play moves the clip well past its start, so the time below 0.1 after the second
  // press can only come from a restart, not a resume.
  engine->RunFor(1.0);
  Click(kSettings + "MusicToggle");
  EXPECT_FALSE(Source().isPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
  EXPECT_EQ(Options().music_Img->sprite, Options().btnOff_Img);
  // Counted while the music is off, so the next press has to add exactly one start.
  int starts = Plays("menu_music_clip");
  Click(kSettings + "MusicToggle");
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_LT(Source().time(), 0.1);
  EXPECT_EQ(Plays("menu_music_clip"), starts + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
}

TEST_F(SettingsTest, SoundSwitchIsHeardWhenTurnedOnAndSilentWhenTurnedOff) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  // Taken after the settings button's own click, so that only the toggle's presses can change the
  // count.
  int clicks = Plays("btn_sound_clip");
  Click(kSettings + "SoundToggle");  // off: its own click is already gated
  EXPECT_EQ(Plays("btn_sound_clip"), clicks);
  Click(kSettings + "SoundToggle");  // on: heard
  EXPECT_EQ(Plays("btn_sound_clip"), clicks + 1);
}

TEST_F(SettingsTest, VolumeLevelsStepBetweenTheirEndsAreSavedAndPlayedAtOnce) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  EXPECT_EQ(TextOf(kSettings + "MusicVolume"), "100%");
  EXPECT_EQ(TextOf(kSettings + "SoundVolume"), "100%");
  Click(kSettings + "SoundVolumeUp");
  EXPECT_EQ(TextOf(kSettings + "SoundVolume"), "100%") << "100 is the top";
  // A press moves the level by 10 points: three take 100 to 70, stored as the whole number 70 and
  // played as 0.7.
  for (int i = 0; i < 3; ++i) Click(kSettings + "MusicVolumeDown");
  EXPECT_EQ(TextOf(kSettings + "MusicVolume"), "70%");
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 70);
  EXPECT_FLOAT_EQ(Source().volume, 0.7f) << "the playing music turns down at once";
  // Ten presses reach 0 and the last two must leave it there, neither going negative nor wrapping
  // round.
  for (int i = 0; i < 12; ++i) Click(kSettings + "SoundVolumeDown");
  EXPECT_EQ(TextOf(kSettings + "SoundVolume"), "0%");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolume"), 0);
  // From 0 to 10%: the button's click is played after the new level is in force, so it is heard at
  // 0.1 and not at 0.
  Click(kSettings + "SoundVolumeUp");
  EXPECT_EQ(Audio().Plays("btn_sound_clip").back().params.volume, 0.1f) << "a click at the new level";

  // The switches keep their meaning: off is silence at any level, and the level comes back with on.
  Click(kSettings + "MusicToggle");
  EXPECT_FALSE(Source().isPlaying());
  // The switch brings the effective level to 0 without touching the stored 70, which is why 0.7
  // returns with the next press.
  EXPECT_EQ(Constants::MusicLevel(), 0.0f);
  Click(kSettings + "MusicToggle");
  EXPECT_FLOAT_EQ(Source().volume, 0.7f);

  PlayerPrefs::SetInt("MusicVolume", 250);  // a damaged value reads as its nearest end
  EXPECT_EQ(Constants::GetMusicVolume(), 100);
}

// The dead zone moves in steps of 0.05 between 0.05 and 0.50, and the input system has the new
// value as soon as the button is pressed.
TEST_F(SettingsTest, TheStickDeadZoneStepsWithinItsRangeAndReachesTheInput) {
  StartToMenu();
  auto* input = engine->GetSystem<cs::InputSystem>();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  EXPECT_EQ(TextOf(kSettings + "DeadZone"), "0.20");
  Click(kSettings + "DeadZoneUp");
  EXPECT_EQ(TextOf(kSettings + "DeadZone"), "0.25");
  EXPECT_FLOAT_EQ(input->stickDeadZone(), 0.25f);
  // From 0.25, five presses reach 0.50 and the other five are held there.
  for (int i = 0; i < 10; ++i) Click(kSettings + "DeadZoneUp");
  EXPECT_EQ(TextOf(kSettings + "DeadZone"), "0.50");
  // Nine presses go from 0.50 down to 0.05; the last three change nothing.
  for (int i = 0; i < 12; ++i) Click(kSettings + "DeadZoneDown");
  EXPECT_EQ(TextOf(kSettings + "DeadZone"), "0.05");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("StickDeadZone"), 0.05f);

  // A later run starts with it.
  Install();
  // The input system is asked for again, since `input` was fetched before Install().
  EXPECT_FLOAT_EQ(engine->GetSystem<cs::InputSystem>()->stickDeadZone(), 0.05f);
}

TEST_F(SettingsTest, TheRenderScaleStepsThroughItsChoicesAndIsSaved) {
  struct Case {
    const char* button;
    const char* shows;
    float stored;
  };
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  EXPECT_EQ(TextOf(kSettings + "RenderScale"), "AUTO");
  // The cases build on one another, each starting where the last one ended. AUTO lies above 100%
  // and is stored as 0, and both ends hold: up from AUTO stays at AUTO, down from 50% stays at
  // 50%. The -1 default shows that even the press that changes nothing has written its value.
  for (Case c : {Case{"RenderScaleUp", "AUTO", 0.0f}, Case{"RenderScaleDown", "100%", 1.0f},
                 Case{"RenderScaleDown", "75%", 0.75f}, Case{"RenderScaleDown", "50%", 0.5f},
                 Case{"RenderScaleDown", "50%", 0.5f}, Case{"RenderScaleUp", "75%", 0.75f}}) {
    Click(kSettings + c.button);
    EXPECT_EQ(TextOf(kSettings + "RenderScale"), c.shows) << c.button;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("RenderScale", -1.0f), c.stored) << c.button << " to " << c.shows;
  }
  // A scale written by hand steps from the nearest choice.
  PlayerPrefs::SetFloat("RenderScale", 0.8f);
  // 0.8 lies nearest to 75%, so one step down gives 50%, not 75%.
  Click(kSettings + "RenderScaleDown");
  EXPECT_EQ(TextOf(kSettings + "RenderScale"), "50%");
}

// The match with "tilt" is exact: a capital letter or a trailing space is enough to select
// buttons.
TEST_F(SettingsTest, AnyCheckboxTextButTiltSelectsButtons) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  for (const char* val : {"buttons", "Tilt", "", "tilt "}) {
    // Back to tilt before each value, so that a value which did nothing would leave "tilt" and
    // fail.
    Options().CheckBoxClicked("tilt");
    Options().CheckBoxClicked(val);
    EXPECT_EQ(Constants::GetVehicleControl(), "buttons") << "'" << val << "'";
    EXPECT_EQ(Options().button_Img->sprite, Options().checkboxOn);
  }
}

// Each toggle says its state in words as well as by its colour, at opening and after each press.
TEST_F(SettingsTest, TogglesSayOnOrOffInWordsAsWellAsByColour) {
  // Stored before the menu starts, so the panel has to open with sound off rather than with the
  // first opening's default.
  PlayerPrefs::SetInt("sound", 1);
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  // Joins the labels in a fixed order: music, sound, tilt, buttons, captions. Each word is
  // followed by a space, hence the one at the end of the expected strings.
  auto words = [&] {
    std::string out;
    for (const char* toggle :
         {"MusicToggle", "SoundToggle", "TiltCheckbox", "ButtonsCheckbox", "SoundCaptionsToggle"})
      out += TextOf(kSettings + toggle + "/Label") + " ";
    return out;
  };
  EXPECT_EQ(words(), "ON OFF ON OFF ON ");
  Click(kSettings + "MusicToggle");
  Click(kSettings + "SoundToggle");
  EXPECT_EQ(words(), "OFF ON ON OFF ON ");
  EXPECT_EQ(Options().music_Img->sprite, Options().btnOff_Img);
  // The two checkboxes exclude each other: ticking one turns the other's word to OFF, and the
  // three toggles keep theirs.
  Click(kSettings + "ButtonsCheckbox");
  EXPECT_EQ(words(), "OFF ON OFF ON ON ");
  Click(kSettings + "TiltCheckbox");
  EXPECT_EQ(words(), "OFF ON ON OFF ON ");
  // The sound captions' switch, stored at once.
  Click(kSettings + "SoundCaptionsToggle");
  EXPECT_EQ(words(), "OFF ON ON OFF OFF ");
  EXPECT_EQ(Options().captions_Img->sprite, Options().btnOff_Img);
  // Captions count the other way from music and sound: 0 is off and 1 is on.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundCaptions", -1), 0);
  Click(kSettings + "SoundCaptionsToggle");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundCaptions", -1), 1);
}

// An opening is any arrival at the main menu, so going to the level list and back counts as one.
TEST_F(SettingsTest, PrivacyNoticeShowsOnTheFirstAndFifthOpeningUntilAgreed) {
  StartToMenu(/*policyAgreed=*/false);
  std::vector<bool> shown;
  for (int opening = 1; opening <= 5; ++opening) {
    if (opening > 1) {
      Click(kMenu + "MainMenuPanel/PlayButton");
      Click(kMenu + "LevelSelection/BackButton");
    }
    shown.push_back(Find(kMenu + "PolicyNotice") != nullptr);
    if (auto* notice = Find(kMenu + "PolicyNotice")) {
      // An unanswered notice is removed, and a frame run, before the next opening; otherwise the
      // next lookup could find the old one and report it as shown again.
      engine->Destroy(notice);
      engine->Step();
    }
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true}));
  // A restart of the app begins the count again; agreeing ends it for good.
  Install();
  // The counter is a static that outlives the engine, so the test zeroes it by hand to imitate a
  // new process.
  PolicyPopUp::PopUpEnablingCounter = 0;
  StartToMenu(false);
  ASSERT_NE(Find(kMenu + "PolicyNotice"), nullptr);
  Click(kMenu + "PolicyNotice/Card/AgreeButton");
  EXPECT_NE(PlayerPrefs::GetFloat("PolicyAgreed"), 0.0f);
  EXPECT_EQ(Find(kMenu + "PolicyNotice"), nullptr);
  // With the count at its start again the next opening would be due a notice, so its absence comes
  // from the agreement and not from the count.
  PolicyPopUp::PopUpEnablingCounter = 0;
  Click(kMenu + "MainMenuPanel/PlayButton");
  Click(kMenu + "LevelSelection/BackButton");
  EXPECT_EQ(Find(kMenu + "PolicyNotice"), nullptr);
}

// The main menu and the settings panel each have a privacy button with its own page. Comparing the
// whole list also checks that each press opens one page, in the order pressed.
TEST_F(SettingsTest, PrivacyButtonsOpenTheirPages) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/PrivacyPolicyButton");
  Click(kMenu + "MainMenuPanel/SettingsButton");
  Click(kSettings + "PrivacyPolicyButton");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://curbside.invalid/privacy",
                                              "https://curbside.invalid/privacy/quillmere"}));
}

}  // namespace game::test

namespace game::test {

// The choice is followed from the label to the preference to the input system, then across a
// restart and back to hold.
TEST_F(SettingsTest, ThePedalsButtonSwitchesBetweenHoldAndToggleAndTheChoiceLastsARestart) {
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  Click(kSettings + "ControlsButton");
  const std::string button = kMenu + "ControlsPanel/Card/PedalsButton";
  EXPECT_EQ(TextOf(button + "/Label"), "PEDALS: HOLD");
  Click(button);
  EXPECT_EQ(TextOf(button + "/Label"), "PEDALS: TOGGLE");
  EXPECT_EQ(PlayerPrefs::GetInt("PedalToggle"), 1);
  EXPECT_TRUE(engine->GetSystem<cs::InputSystem>()->pedalToggle());
  Install();
  // Read before any menu is opened, so the stored choice must reach the input system at start-up
  // and not only when the controls panel is shown.
  EXPECT_TRUE(engine->GetSystem<cs::InputSystem>()->pedalToggle());
  StartToMenu();
  Click(kMenu + "MainMenuPanel/SettingsButton");
  Click(kSettings + "ControlsButton");
  Click(button);
  EXPECT_EQ(PlayerPrefs::GetInt("PedalToggle"), 0);
  EXPECT_FALSE(engine->GetSystem<cs::InputSystem>()->pedalToggle());
}

}  // namespace game::test
