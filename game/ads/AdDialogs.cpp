/*
 * Opens the ad manager's dialogs by filling in a fresh copy of the template. Each public method
 * gets its box from CreateDialog and quietly gives up when that returns null. The address and
 * rating dialogs first look at a stored answer and stay closed once it is "true".
 */
#include "game/ads/AdDialogs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/DialogBox.h"

using namespace cs;

namespace game {

// Returns null after logging a warning when the template, the canvas or the DialogBox component is
// missing, so callers must test the result. The engine owns the new object.
DialogBox* AdDialogs::CreateDialog() {
  if (!dialogBox_ || !canvas_) {
    Log::Warning("AdsManager: no interface root for the dialog");
    return nullptr;
  }
  GameObject* object = Engine::Current().Instantiate(dialogBox_, canvas_.get());
  auto* dialog = object->GetComponent<DialogBox>();
  if (!dialog) {
    Log::Warning("AdsManager: the dialog template has no DialogBox");
    // The copy already hangs under the canvas, so it has to be removed or an unfilled box would
    // stay there.
    Engine::Current().Destroy(object);
    return nullptr;
  }
  dialog->storePage = storeUrl_ + "/store/apps/details?id=" + Application::identifier;
  return dialog;
}

void AdDialogs::AskConsent() {
  if (auto* dialog = CreateDialog())
    dialog->SetPopUpDetails("AgePopUp", "Age Verification", "Yes", "No", "Are you under 16?", nullptr, "");
}

void AdDialogs::ShowIPPermissionPopUp() {
  // Only the exact text "true" keeps the dialog closed; after a stored "false" it asks again.
  if (PlayerPrefs::GetString("IPPermission") == "true") {
    Log::Info("IPPermission has been set, No need to show this pop up any more");
    return;
  }
  if (auto* dialog = CreateDialog())
    dialog->SetPopUpDetails(
        "IPPermission", "User Permissions..!", "Yes", "No",
        "We are collecting your ip address for analytics purpose, Do you want us to allow this?", nullptr,
        "");
}

void AdDialogs::ShowRateUsPopUp() {
  if (PlayerPrefs::GetString("RateUsClicked") == "true") {
    Log::Info("User has rated this app, No need to show this pop up any more");
    return;
  }
  if (auto* dialog = CreateDialog())
    dialog->SetPopUpDetails("RateUsPopUp", "Will you Rate Us?", "Yes", "No",
                            "You might have liked our game, tap on YES and give us a review.", nullptr, "");
}

void AdDialogs::ShowPopUp(const std::string& popUpName, const std::string& heading,
                          const std::string& positiveButtonText, const std::string& negativeButtonText,
                          const std::string& instruction, std::shared_ptr<const Sprite> image) {
  auto* dialog = CreateDialog();
  if (!dialog) return;
  // The empty texts choose the layout. An instruction without a negative text gives one button; no
  // instruction gives heading, button and image, dropping any negative text; with both given, two
  // buttons appear.
  if (negativeButtonText.empty() && !instruction.empty())
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, instruction, std::move(image));
  else if (instruction.empty())
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, std::move(image));
  else
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, negativeButtonText, instruction,
                            std::move(image), "");
}

}  // namespace game
