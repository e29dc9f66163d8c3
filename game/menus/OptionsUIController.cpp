/*
 * Connects the settings panel to the stored settings: each press saves through Constants, TextSize
 * or Language, and the labels are refreshed to match. Start fills the panel and finds the sound
 * controller that later presses use for clicks and music. The numeric settings share ShowVolumes,
 * which rereads them from the store, so it must run after a save. Update handles just the tilt
 * notice, since the sensor's state can change while the panel is open.
 */
#include "game/menus/OptionsUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/common/UiRefs.h"
#include "game/settings/Constants.h"
#include "game/settings/Language.h"
#include "game/settings/TextSize.h"

namespace game {
using cs::PlayerPrefs;

namespace {
void SayState(const cs::Ref<cs::Text>& label, bool on) {
  SetLabel(label, on ? "ON" : "OFF");
}
}  // namespace

void OptionsUIController::ShowSwitch(const cs::Ref<cs::Image>& image, const cs::Ref<cs::Text>& label,
                                     bool on) {
  if (auto* i = image.get()) i->sprite = on ? btnOn_Img : btnOff_Img;
  SayState(label, on);
}

// The two boxes are drawn from one flag, so exactly one of them reads as chosen.
void OptionsUIController::ShowSteering(bool tilt) {
  if (auto* i = tilt_Img.get()) i->sprite = tilt ? checkboxOn : checkboxOff;
  if (auto* i = button_Img.get()) i->sprite = tilt ? checkboxOff : checkboxOn;
  SayState(tilt_Txt, tilt);
  SayState(button_Txt, !tilt);
}

void OptionsUIController::ShowVolumes() {
  SetLabel(musicVolume_Txt, std::to_string(Constants::GetMusicVolume()) + "%");
  SetLabel(soundVolume_Txt, std::to_string(Constants::GetSoundVolume()) + "%");
  char zone[16];
  std::snprintf(zone, sizeof zone, "%.2f", Constants::GetStickDeadZone());
  SetLabel(deadZone_Txt, zone);
  float scale = Constants::GetRenderScale();
  // Zero or less stands for AUTO. Rounding, where a plain cast would truncate, keeps a product a
  // hair under 75 reading "75%".
  SetLabel(renderScale_Txt, scale <= 0.0f ? "AUTO" : std::to_string(std::lround(scale * 100.0f)) + "%");
  SetLabel(textSize_Txt, std::to_string(TextSize::Percent()) + "%");
}

void OptionsUIController::Start() {
  if (PlayerPrefs::HasKey("music")) {
    ShowSwitch(music_Img, music_Txt, Constants::isMusicOn());
  } else {
    // The stored flag is inverted: 0 means on and 1 means off. A first run therefore saves 0 and
    // shows the switch as on; sound works the same way.
    Constants::setMusic(0);
    ShowSwitch(music_Img, music_Txt, true);
  }
  if (PlayerPrefs::HasKey("sound")) {
    ShowSwitch(sound_Img, sound_Txt, Constants::isSoundOn());
  } else {
    Constants::setSound(0);
    ShowSwitch(sound_Img, sound_Txt, true);
  }
  ShowSwitch(captions_Img, captions_Txt, Constants::GetSoundCaptions());
  soundController = cs::Engine::Current().FindObjectOfType<SoundController>(true);
  ShowSteering(Constants::GetVehicleControl() == "tilt");
  ShowVolumes();
  ShowLanguage();
}

void OptionsUIController::ShowLanguage() {
  SetLabel(language_Txt, Language::Options()[Language::ChoiceIndex()].name);
}

void OptionsUIController::LanguageStep() {
  const auto& options = Language::Options();
  // The remainder wraps the last choice to the first: with 5 options, index 4 steps to 0.
  Language::Choose(options[(Language::ChoiceIndex() + 1) % options.size()].code);
  ShowLanguage();
  SoundController::Click(soundController);
}

void OptionsUIController::Update() {
  // The note should be visible exactly when there is no sensor, so equal values mean it is out of
  // date. SetActive runs just on that mismatch, not on every frame.
  if (auto* note = tiltUnavailable.get(); note && note->activeSelf() == cs::Input::TiltSensor())
    note->SetActive(!cs::Input::TiltSensor());
}

void OptionsUIController::MusicClicked() {
  // Taken before saving, as the label, the stored flag and the music call below all derive from
  // the old state.
  bool wasOn = Constants::isMusicOn();
  ShowSwitch(music_Img, music_Txt, !wasOn);
  Constants::setMusic(wasOn ? 1 : 0);
  if (auto* sound = soundController.get()) {
    if (wasOn)
      sound->StopMusicCheck();
    else
      sound->MenuMusicPlay();
  }
  SoundController::Click(soundController);
}

void OptionsUIController::SoundClicked() {
  bool wasOn = Constants::isSoundOn();
  ShowSwitch(sound_Img, sound_Txt, !wasOn);
  Constants::setSound(wasOn ? 1 : 0);
  SoundController::Click(soundController);
}

void OptionsUIController::SoundCaptionsClicked() {
  const bool shown = !Constants::GetSoundCaptions();
  ShowSwitch(captions_Img, captions_Txt, shown);
  // Unlike the music and sound flags, this one is stored as shown, with true for on.
  Constants::SetSoundCaptions(shown);
  SoundController::Click(soundController);
}

void OptionsUIController::CheckBoxClicked(const std::string& val) {
  // Any value other than "tilt" selects the buttons.
  bool tilt = val == "tilt";
  ShowSteering(tilt);
  Constants::SetVehicleControl(tilt ? "tilt" : "buttons");
  SoundController::Click(soundController);
}

void OptionsUIController::MusicVolumeStep(int direction) {
  // From 80, a direction of -1 asks for 70. ShowVolumes then displays the level Constants returns,
  // not the one requested.
  Constants::SetMusicVolume(Constants::GetMusicVolume() + direction * kVolumeStep);
  ShowVolumes();
  if (auto* sound = soundController.get()) sound->ApplyMusicVolume();
  SoundController::Click(soundController);
}

void OptionsUIController::SoundVolumeStep(int direction) {
  Constants::SetSoundVolume(Constants::GetSoundVolume() + direction * kVolumeStep);
  ShowVolumes();
  SoundController::Click(soundController);  // at the new level, so the player hears it
}

void OptionsUIController::DeadZoneStep(int direction) {
  // From 0.20, a direction of +1 asks for 0.25.
  Constants::SetStickDeadZone(Constants::GetStickDeadZone() + static_cast<float>(direction) * kDeadZoneStep);
  ShowVolumes();
  SoundController::Click(soundController);
}

void OptionsUIController::RenderScaleStep(int direction) {
  // Nearest choice first, so a scale set by hand in the store steps to its neighbours.
  constexpr float kChoices[] = {0.0f, 1.0f, 0.75f, 0.5f};  // AUTO first
  const float now = Constants::GetRenderScale();
  int at = 0;
  // AUTO keeps index 0 and stays out of the nearest search, or a small scale could match its 0.0.
  // For 0.6 the search passes 0.75 and settles on 0.5, index 3. On a tie the larger scale wins, so
  // 0.875 counts as 1.0.
  if (now > 0.0f) {
    at = 1;
    for (int i = 2; i < 4; ++i)
      if (std::abs(kChoices[i] - now) < std::abs(kChoices[at] - now)) at = i;
  }
  // Subtracted because the list runs from AUTO downwards: from index 3, +1 gives index 2, 0.75.
  // The clamp stops at both ends, so +1 on AUTO stays on AUTO.
  Constants::SetRenderScale(kChoices[std::clamp(at - direction, 0, 3)]);
  ShowVolumes();
  SoundController::Click(soundController);
}

void OptionsUIController::TextSizeStep(int direction) {
  TextSize::Step(direction);
  // Also redraws the text size label, despite its name.
  ShowVolumes();
  SoundController::Click(soundController);
}

// There are no loaded assets to release here; the click is all that is left.
void OptionsUIController::BackPressed() {
  SoundController::Click(soundController);
}

}  // namespace game
