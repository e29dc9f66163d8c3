#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/crosspromo/CrossPromoSettings.h"

namespace cs {
class Image;
}

namespace game {

// Fills the pager's pages from the games list shipped with the game ("MoreGamePager" and its
// pictures under LocalData/): up to five different titles, picked at random.
class PagerLoader : public cs::Component {
 public:
  enum class Account { Norvessa = 0, KVR = 1 };
  static constexpr int kPicks = 5;

  Account AcountType = Account::Norvessa;
  std::filesystem::path contentDir;  // where the list and LocalData/ are
  cs::PictureLimits pictureLimits;
  std::vector<cs::Image*> UIImage;               // the page images, at most five
  cs::GameObject* pageSelectionIcons = nullptr;  // the pager's dots, one per page image

  std::vector<std::string> GameTitle, OpenURL;
  std::vector<std::string> SelectedGameTitle, SelectedOpenURL;
  std::vector<Picture> LargeGame;
  int count = 0;
  int counter1 = 0;
  int number = 0;

  void Start() override;
  // Reads the shipped list's titles and links.
  void ReadList();
  // How many different games were picked: five, or every title when the list has fewer.
  int Picked() const { return counter1; }

 private:
  void PickGames();
  Picture LoadPicture(const std::string& title) const;
};

}  // namespace game
