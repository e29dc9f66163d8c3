/*
 * Fills a showcase item from its game data and opens that game's link; without data, both methods
 * do nothing.
 */
#include "game/crosspromo/MoreGamesList.h"

#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Norvessa {

void MoreGamesList::SetDetail() {
  if (!myData) return;
  if (title) title->text = myData->name;
  if (icon) icon->sprite = myData->sprite;
}

void MoreGamesList::OnButtonClick() {
  if (myData) cs::Application::OpenURL(myData->path);
}

}  // namespace Norvessa
