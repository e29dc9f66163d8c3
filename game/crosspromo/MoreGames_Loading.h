#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/crosspromo/CrossPromoSettings.h"

namespace cs {
class Button;
class Image;
class Text;
}  // namespace cs

namespace game {

// The full-screen promotion of one catalogue game, picked afresh each time the screen is shown:
// the publisher account, the title, icon, large picture, star rating, download and exit buttons.
class MoreGames_Loading : public cs::Component {
 public:
  // One game as the screen shows it.
  struct Data {
    std::string account;
    std::string title;
    std::string downnloadLink;
    Picture icon;
    Picture splash;
    float rateValue = 1.0f;  // 0..1 of the five stars
  };

  std::optional<Data> myData;
  cs::Text* account = nullptr;
  cs::Text* title = nullptr;
  cs::Image* icon = nullptr;
  cs::Image* splash = nullptr;
  cs::Image* stars = nullptr;  // filled to the rating
  cs::Button* download = nullptr;
  cs::Button* ExitButton = nullptr;
  std::string fallbackUrl;  // where the download button goes before a game is shown

  void OnEnable() override { StartRoutine(Show()); }
  void OnDownloadButtonClick();
  void OnExitButton();

 private:
  cs::Routine Show();
};

}  // namespace game
