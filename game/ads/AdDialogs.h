#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace cs {
struct Sprite;
}

namespace game {

class DialogBox;

// The yes/no dialogs of the ad manager: age, address collection, rating and free-form ones,
// each built from the dialog template under the current interface root.
class AdDialogs {
 public:
  // The manager's own settings, read when a dialog opens.
  AdDialogs(const cs::Prefab& dialogBox, const cs::Ref<cs::GameObject>& canvas, const std::string& storeUrl)
      : dialogBox_(dialogBox), canvas_(canvas), storeUrl_(storeUrl) {}

  void AskConsent();
  void ShowIPPermissionPopUp();
  void ShowRateUsPopUp();
  void ShowPopUp(const std::string& popUpName, const std::string& heading,
                 const std::string& positiveButtonText, const std::string& negativeButtonText,
                 const std::string& instruction, std::shared_ptr<const cs::Sprite> image);

 private:
  DialogBox* CreateDialog();

  const cs::Prefab& dialogBox_;
  const cs::Ref<cs::GameObject>& canvas_;
  const std::string& storeUrl_;
};

}  // namespace game
