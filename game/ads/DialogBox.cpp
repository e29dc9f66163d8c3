/*
 * Fills in a popup and carries out its answer. A SetPopUpDetails overload sets the object's name,
 * texts and layout; Start connects the buttons; the first press looks up the name, acts on it and
 * destroys the object. The name is thus the link between the two halves, and changing it after
 * setup changes what the buttons do. Element references are tested before use, so a dialog may
 * lack some of its parts.
 */
#include "game/ads/DialogBox.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"

using namespace cs;

namespace game {

namespace {

void SetX(Component* element, float x) {
  if (!element) return;
  if (auto* rt = element->GetComponent<RectTransform>()) rt->anchoredPosition.x = x;
}

void SetLabel(Button* button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->gameObject().GetComponentInChildren<Text>(true)) label->text = text;
}

void Hide(Component* element) {
  if (element) element->gameObject().SetActive(false);
}

}  // namespace

// autoDestroy is read once, here, so it has to be set before Start runs.
void DialogBox::Start() {
  if (positiveButton) positiveButton->onClick.AddListener([this] { PositiveButtonCallBack(); });
  if (negativeButton) negativeButton->onClick.AddListener([this] { NegativeButtonCallBack(); });
  if (autoDestroy) Engine::Current().Destroy(&gameObject(), 2.0f);
}

// With a picture, the elements keep the positions they were built with. Without one, the picture
// is hidden and the rest is centred. Those moves are not undone, so a picture given in a later
// call would find the texts still centred.
void DialogBox::SetHeadingAndPicture(const std::string& popUpName, const std::string& heading,
                                     std::shared_ptr<const Sprite> image) {
  gameObject().SetName(popUpName);
  if (headingText) headingText->text = heading;
  if (image) {
    if (displayImage) {
      displayImage->sprite = std::move(image);
      displayImage->gameObject().SetActive(true);
    }
    return;
  }
  Hide(displayImage.get());
  SetX(headingText.get(), 0);
  SetX(instructionText.get(), 0);
  SetX(positiveButton.get(), 150);
  SetX(negativeButton.get(), -150);
}

// Set hasBottomLine before calling: while it is false, the bottomLine argument is ignored and that
// label is hidden.
void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& negativeButtonText,
                                const std::string& instruction, std::shared_ptr<const Sprite> image,
                                const std::string& bottomLine) {
  SetHeadingAndPicture(popUpName, heading, std::move(image));
  if (instructionText) instructionText->text = instruction;
  if (hasBottomLine) {
    if (bottomLineText) bottomLineText->text = bottomLine;
  } else {
    Hide(bottomLineText.get());
  }
  SetLabel(positiveButton.get(), positiveButtonText);
  SetLabel(negativeButton.get(), negativeButtonText);
}

// The bottom line is left as it was built; only the two-button overload fills or hides it.
void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& instruction,
                                std::shared_ptr<const Sprite> image) {
  SetHeadingAndPicture(popUpName, heading, std::move(image));
  if (instructionText) instructionText->text = instruction;
  SingleButton(positiveButtonText);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, std::shared_ptr<const Sprite> image) {
  SetHeadingAndPicture(popUpName, heading, std::move(image));
  Hide(instructionText.get());
  SingleButton(positiveButtonText);
}

// Has to run after SetHeadingAndPicture, which puts the positive button at x 150 when there is no
// picture; the 0 set here must come last to centre the lone button.
void DialogBox::SingleButton(const std::string& positiveButtonText) {
  Hide(negativeButton.get());
  SetX(positiveButton.get(), 0);
  SetLabel(positiveButton.get(), positiveButtonText);
}

// Yes on the age question passes false to SetConsent, while Yes on "Consent" passes true. With no
// AdsManager the answer is dropped, but the dialog still closes.
void DialogBox::PositiveButtonCallBack() {
  if (answered_) return;
  answered_ = true;
  const std::string& kind = gameObject().name();
  auto* ads = AdsManager::Instance;
  if (kind == "AgePopUp") {
    if (ads) ads->SetConsent(false);
  } else if (kind == "Consent") {
    if (ads) ads->SetConsent(true);
  } else if (kind == "IPPermission") {
    if (ads) ads->IPPermissionResult(true);
  } else if (kind == "RateUsPopUp") {
    if (storePage.empty())
      Log::Warning("DialogBox: no store page set");
    else
      Application::OpenURL(storePage);
    PlayerPrefs::SetString("RateUsClicked", "true");
  }
  Close();
}

// "RateUsPopUp" has no branch here, so a No just closes it and RateUsClicked is not written.
void DialogBox::NegativeButtonCallBack() {
  if (answered_) return;
  answered_ = true;
  const std::string& kind = gameObject().name();
  auto* ads = AdsManager::Instance;
  if (kind == "AgePopUp") {
    if (ads) ads->ShowConsentPopup();
  } else if (kind == "Consent") {
    if (ads) ads->SetConsent(false);
  } else if (kind == "IPPermission") {
    if (ads) ads->IPPermissionResult(false);
  }
  Close();
}

void DialogBox::Close() {
  Engine::Current().Destroy(&gameObject());
}

}  // namespace game
