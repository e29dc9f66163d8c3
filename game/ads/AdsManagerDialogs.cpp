// The privacy and rating dialogs of AdsManager.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DialogBox.h"

using namespace cs;

namespace game {

// Builds a dialog under the current canvas and leaves the texts to the caller. Returns null, with
// a warning in the log, when the template, canvas or component is missing.
DialogBox* AdsManager::CreateDialog() {
  if (!DialogBox || !CanvasObj) {
    Log::Warning("AdsManager: no interface root for the dialog");
    return nullptr;
  }
  GameObject* object = Engine::Current().Instantiate(DialogBox, CanvasObj.get());
  // The namespace is spelled out because the member DialogBox, a prefab, hides the class of that
  // name inside AdsManager.
  auto* dialog = object->GetComponent<game::DialogBox>();
  if (!dialog) {
    Log::Warning("AdsManager: the dialog template has no DialogBox");
    // Without this the copy would remain under the canvas with nothing holding on to it.
    Engine::Current().Destroy(object);
    return nullptr;
  }
  dialog->storePage = storeUrl + "/store/apps/details?id=" + Application::identifier;
  return dialog;
}

void AdsManager::AskConsent() {
  if (auto* dialog = CreateDialog())
    dialog->SetPopUpDetails("AgePopUp", "Age Verification", "Yes", "No", "Are you under 16?", nullptr, "");
}

void AdsManager::ShowIPPermissionPopUp() {
  // A refusal is stored as "false" by IPPermissionResult, so the question comes up again; only a
  // yes ends it.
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

void AdsManager::ShowRateUsPopUp() {
  if (PlayerPrefs::GetString("RateUsClicked") == "true") {
    Log::Info("User has rated this app, No need to show this pop up any more");
    return;
  }
  if (auto* dialog = CreateDialog())
    dialog->SetPopUpDetails("RateUsPopUp", "Will you Rate Us?", "Yes", "No",
                            "You might have liked our game, tap on YES and give us a review.", nullptr, "");
}

void AdsManager::ShowPopUp(const std::string& popUpName, const std::string& heading,
                           const std::string& positiveButtonText, const std::string& negativeButtonText,
                           const std::string& instruction, std::shared_ptr<const Sprite> image) {
  auto* dialog = CreateDialog();
  if (!dialog) return;
  // For example, an empty negative text with the instruction "Saved" takes the one-button form.
  // When both are empty the second branch is used, with no instruction at all.
  if (negativeButtonText.empty() && !instruction.empty())
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, instruction, std::move(image));
  else if (instruction.empty())
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, std::move(image));
  else
    dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, negativeButtonText, instruction,
                            std::move(image), "");
}

void AdsManager::SetConsent(bool _consent) {
  // The answer is stored with a capital letter, unlike the lower-case flag below; text comparisons
  // must match this exactly.
  PlayerPrefs::SetString("UserConsent", _consent ? "True" : "False");
  // Set for either answer: it records that the question was answered, not what was chosen.
  PlayerPrefs::SetString("ConsentReceived", "true");
  Log::Info("Consent Received");
}

void AdsManager::IPPermissionResult(bool permission) {
  // ShowIPPermissionPopUp compares against this exact lower-case text.
  PlayerPrefs::SetString("IPPermission", permission ? "true" : "false");
  // Written after a no as well, so only IPPermission tells the two answers apart.
  PlayerPrefs::SetString("PermissionGranted", "true");
}

}  // namespace game
