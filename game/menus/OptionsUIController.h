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

// The settings panel: music and sound switches and the steering choice, saved at once.
class OptionsUIController : public cs::Component {
 public:
  std::shared_ptr<const cs::Sprite> btnOn_Img, btnOff_Img;
  cs::Ref<cs::Image> music_Img, sound_Img;
  std::shared_ptr<const cs::Sprite> checkboxOn, checkboxOff;
  cs::Ref<cs::Image> tilt_Img, button_Img;
  // "ON" or "OFF" on each toggle, so its state does not hang on telling the colours apart.
  cs::Ref<cs::Text> music_Txt, sound_Txt, tilt_Txt, button_Txt;
  cs::Ref<SoundController> soundController;

  void Start() override;

  void MusicClicked();
  void SoundClicked();
  void CheckBoxClicked(const std::string& val);
  void BackPressed();

 private:
  void ShowSwitch(const cs::Ref<cs::Image>& image, const cs::Ref<cs::Text>& label, bool on);
  void ShowSteering(bool tilt);
};

}  // namespace game
