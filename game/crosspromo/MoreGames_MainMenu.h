#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/crosspromo/CrossPromoSettings.h"

namespace Norvessa {
class MoreGamesList;
}

namespace game {

// The menu's showcase of catalogue games: one item at a time (icon and name), a new random one
// sliding in every swipeTime seconds; pressing an item opens its store link.
class MoreGames_MainMenu : public cs::Component {
 public:
  // One item's game.
  struct Data {
    std::string name;
    Picture sprite;
    std::string path;  // the store link
  };

  cs::Prefab item;  // builds one MoreGamesList
  cs::GameObject* itemsParent = nullptr;
  float swipeTime = 10.0f;
  std::vector<cs::Ref<Norvessa::MoreGamesList>> gamesList;
  cs::Ref<Norvessa::MoreGamesList> currentGame;

  void Start() override { StartRoutine(Build()); }
  // The rotation ends with the object; coming back resumes it.
  void OnEnable() override;
  void Create(const std::string& Name, const Picture& Icon, const std::string& Link);
  void ShowItems();

 private:
  cs::Routine Build();
  cs::Routine ShowItem();
  cs::RoutineId rotation_ = 0;
};

}  // namespace game
