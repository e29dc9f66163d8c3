#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace cs {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace cs

namespace game {

// The yes/no dialog. Its object's name is its kind ("AgePopUp", "Consent", "IPPermission",
// "RateUsPopUp"), and the buttons act by that name; any other name only closes.
class DialogBox : public cs::Component {
 public:
  cs::Ref<cs::Text> headingText;
  cs::Ref<cs::Text> instructionText;
  cs::Ref<cs::Image> displayImage;
  cs::Ref<cs::Button> positiveButton;  // the label is its child Text
  cs::Ref<cs::Button> negativeButton;
  cs::Ref<cs::Text> bottomLineText;
  bool autoDestroy = false;  // closes by itself 2 s after it is shown
  bool hasBottomLine = false;
  std::string storePage;  // the game's store page, opened by the rate-us Yes

  void Start() override;

  // Two buttons.
  void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                       const std::string& positiveButtonText, const std::string& negativeButtonText,
                       const std::string& instruction, std::shared_ptr<const cs::Sprite> image,
                       const std::string& bottomLine);
  // One button, with body text.
  void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                       const std::string& positiveButtonText, const std::string& instruction,
                       std::shared_ptr<const cs::Sprite> image);
  // One button, no body text.
  void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                       const std::string& positiveButtonText, std::shared_ptr<const cs::Sprite> image);

  void PositiveButtonCallBack();
  void NegativeButtonCallBack();

 private:
  void SetHeadingAndPicture(const std::string& popUpName, const std::string& heading,
                            std::shared_ptr<const cs::Sprite> image);
  void SingleButton(const std::string& positiveButtonText);
  void Close();

  bool answered_ = false;  // a second press in the same frame must not act again
};

}  // namespace game
