/*
 * Turns the chosen account into a page name, looks that name up in the configured addresses and
 * opens the result. Some accounts share a page.
 */
#include "game/menus/PolicyUI.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {

std::string PolicyUI::PageName(Accounts account) {
  switch (account) {
    case Accounts::None:
      return "";
    case Accounts::Quillmere:
      return "Quillmere";
    case Accounts::NorvessaStudios:
      return "NorvessaStudios";
    case Accounts::Harrowfen:
      return "Harrowfen";
    case Accounts::KVR:
    case Accounts::Dunmarrow:
      return "SharedA";
    case Accounts::Pellucid:
      return "Pellucid";
    case Accounts::Corvath:
    case Accounts::Wrenfield:
      return "SharedB";
  }
  // Reached by a number that matches no enumerator, which is then treated like None.
  return "";
}

void PolicyUI::PrivacyPolicyBtn() {
  std::string page = PageName(accountName);
  // Having no account is a valid choice and ends quietly; a named page without an address is
  // logged.
  if (page.empty()) return;
  auto it = addresses.policyPages.find(page);
  if (it == addresses.policyPages.end()) {
    cs::Log::Warning("no privacy page '" + page + "' in the configured addresses");
    return;
  }
  cs::Application::OpenURL(it->second);
}

}  // namespace game
