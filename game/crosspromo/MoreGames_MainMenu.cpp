/*
 * Turns the cross-promotion catalogue into hidden menu items, then shows them one at a time. The
 * first routine waits for the catalogue, creates an item for each icon present and starts an
 * endless rotation over the shared list. Enabling the object again restarts that rotation,
 * provided the list has been filled.
 */
#include "game/crosspromo/MoreGames_MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/RectTransform.h"
#include "game/crosspromo/MoreGameData.h"
#include "game/crosspromo/MoreGamesList.h"

using namespace cs;

namespace game {

Routine MoreGames_MainMenu::Build() {
  if (!MoreGameData::Instance) co_return;
  auto ready = Until([] { return MoreGameData::Instance && MoreGameData::Instance->IsReady(); });
  co_await ready;
  // Fetched again because the wait can span many frames.
  auto* catalogue = MoreGameData::Instance;
  if (!catalogue) co_return;
  gamesList.clear();
  for (int i = 0; i < catalogue->ElementLength && i < int(catalogue->Icons.size()); ++i)
    if (catalogue->Icons[i]) Create(catalogue->GameName[i], catalogue->Icons[i], catalogue->PlayStoreLink[i]);
  ShowItems();
}

void MoreGames_MainMenu::OnEnable() {
  if (!gamesList.empty()) ShowItems();
}

void MoreGames_MainMenu::Create(const std::string& Name, const Picture& Icon, const std::string& Link) {
  if (!item || !itemsParent) return;
  GameObject* object = Engine::Current().Instantiate(item, itemsParent);
  auto* entry = object->GetComponent<Norvessa::MoreGamesList>();
  if (!entry) return;
  object->transform().localScale = glm::vec3(1.0f);
  entry->myData = Data{Name, ScreenPicture(Icon), Link};
  entry->SetDetail();
  object->SetName(Name);
  // Items start hidden; ShowItem turns on just the one it draws.
  object->SetActive(false);
  gamesList.push_back(entry);
}

void MoreGames_MainMenu::ShowItems() {
  if (gamesList.empty()) {
    Log::Info("Games Not Available");
    return;
  }
  // Stopping the old rotation first keeps two loops from swapping currentGame against each other.
  StopRoutine(rotation_);
  rotation_ = StartRoutine(ShowItem());
}

Routine MoreGames_MainMenu::ShowItem() {
  for (;;) {
    if (auto* shown = currentGame.get()) shown->gameObject().SetActive(false);
    // ShowItems has already turned away an empty list, so there is an index to draw. The same item
    // can come up twice running and then slides in again.
    currentGame = gamesList[Random::Range(0, int(gamesList.size()))];
    if (auto* shown = currentGame.get()) {
      GameObject& object = shown->gameObject();
      object.SetActive(true);
      if (auto* rt = object.GetComponent<RectTransform>()) rt->anchoredPosition = {-500.0f, 0.0f};
      TweenPosition::Begin(object, 0.5f, glm::vec3(0.0f), TweenPosition::Space::Anchored)->ease =
          Ease::EaseOutBack;
    }
    co_await Seconds(swipeTime);
  }
}

}  // namespace game
