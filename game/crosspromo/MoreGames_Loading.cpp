/*
 * Fills the promotion screen with a game from the catalogue once one is ready, and handles its two
 * buttons. Show runs as a coroutine on each enable and suspends while the catalogue is loading.
 */
#include "game/crosspromo/MoreGames_Loading.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/MoreGameData.h"

using namespace cs;

namespace game {

Routine MoreGames_Loading::Show() {
  if (download) {
    // Cleared first, since the object can be enabled repeatedly and each leftover listener would
    // open the link again.
    download->onClick.RemoveAllListeners();
    download->onClick.AddListener([this] { OnDownloadButtonClick(); });
  }
  if (ExitButton) ExitButton->onClick.AddListener([this] { OnExitButton(); });
  if (!MoreGameData::Instance) co_return;
  auto ready = Until([] { return MoreGameData::Instance && MoreGameData::Instance->IsReady(); });
  co_await ready;
  if (auto* catalogue = MoreGameData::Instance) catalogue->SetGameIndex();
  // The new pick may be a game whose icon is still on its way, so readiness is awaited again.
  co_await ready;
  auto* catalogue = MoreGameData::Instance;
  if (!catalogue) co_return;
  myData = catalogue->LoadingData();
  if (account) account->text = myData->account;
  if (title) title->text = myData->title;
  if (icon) icon->sprite = myData->icon;
  if (splash) splash->sprite = myData->splash;
  if (stars) stars->SetFillAmount(myData->rateValue);
}

void MoreGames_Loading::OnDownloadButtonClick() {
  Application::OpenURL(myData ? myData->downnloadLink : fallbackUrl);
}

void MoreGames_Loading::OnExitButton() {
  if (auto* catalogue = MoreGameData::Instance) catalogue->HideMoreGamesInterstitial();
}

}  // namespace game
