#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/crosspromo/MoreGames_MainMenu.h"

namespace cs {
class Button;
class Image;
class Text;
}  // namespace cs

namespace Norvessa {

// One item of the menu showcase: a game's icon and name, and its store link behind the button.
class MoreGamesList : public cs::Component {
 public:
  cs::Text* title = nullptr;
  cs::Image* icon = nullptr;
  cs::Button* Download = nullptr;
  std::optional<game::MoreGames_MainMenu::Data> myData;

  void SetDetail();
  void OnButtonClick();
};

}  // namespace Norvessa
