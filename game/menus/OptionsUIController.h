#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
class Text;
struct Sprite;
}  // namespace cs

namespace game {

class SoundController;

// The settings panel: music and sound switches with their volume levels, the steering choice,
// the controller stick's dead zone, the render scale, the text size, the language and the sound
// captions' switch, saved at once. A sound's switch that is off silences it whatever the level.
class OptionsUIController : public cs::Component {
 public:
  std::shared_ptr<const cs::Sprite> btnOn_Img, btnOff_Img;
  cs::Ref<cs::Image> music_Img, sound_Img, captions_Img;
  std::shared_ptr<const cs::Sprite> checkboxOn, checkboxOff;
  cs::Ref<cs::Image> tilt_Img, button_Img;
  // "ON" or "OFF" on each toggle, so its state does not hang on telling the colours apart.
  cs::Ref<cs::Text> music_Txt, sound_Txt, captions_Txt, tilt_Txt, button_Txt;
  cs::Ref<cs::Text> musicVolume_Txt, soundVolume_Txt;  // "80%"
  cs::Ref<cs::Text> deadZone_Txt;                      // "0.20"
  cs::Ref<cs::Text> renderScale_Txt;                   // "AUTO", "75%"
  cs::Ref<cs::Text> textSize_Txt;                      // "125%"
  cs::Ref<cs::Text> language_Txt;                      // "SYSTEM", "DEUTSCH"
  cs::Ref<SoundController> soundController;
  // Beside the tilt choice where the device has no tilt sensor: the buttons steer whatever is chosen.
  cs::Ref<cs::GameObject> tiltUnavailable;

  static constexpr int kVolumeStep = 10;         // percent per press
  static constexpr float kDeadZoneStep = 0.05f;  // of the stick's travel per press

  void Start() override;
  void Update() override;  // a sensor may speak up late (a browser reports motion after a while)

  void MusicClicked();
  void SoundClicked();
  void SoundCaptionsClicked();
  void CheckBoxClicked(const std::string& val);
  // One step up (+1) or down (-1) of the music or the effects volume.
  void MusicVolumeStep(int direction);
  void SoundVolumeStep(int direction);
  void DeadZoneStep(int direction);
  // Through AUTO, 100 %, 75 % and 50 % of the window's resolution for the 3D view (+1 towards
  // AUTO); the window applies it from its next frame.
  void RenderScaleStep(int direction);
  // 100, 125 or 150 % for every text (+1 larger); the screens show it at once.
  void TextSizeStep(int direction);
  // The next language of Language::Options() (after the last, the system's again), in use at once.
  void LanguageStep();
  void BackPressed();

 private:
  void ShowSwitch(const cs::Ref<cs::Image>& image, const cs::Ref<cs::Text>& label, bool on);
  void ShowSteering(bool tilt);
  void ShowVolumes();
  void ShowLanguage();
};

}  // namespace game
