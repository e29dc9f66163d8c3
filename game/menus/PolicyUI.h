#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/menus/WebAddresses.h"

namespace game {

// A button that opens the privacy page of the publisher account chosen in the scene.
class PolicyUI : public cs::Component {
 public:
  enum class Accounts {
    None = 0,
    Quillmere = 1,
    NorvessaStudios = 2,
    Harrowfen = 3,
    KVR = 4,
    Dunmarrow = 5,
    Pellucid = 6,
    Corvath = 7,
    Wrenfield = 8,
  };

  Accounts accountName = Accounts::None;
  WebAddresses addresses;

  // The name of the account's page in the addresses' policyPages; empty for None.
  static std::string PageName(Accounts account);

  void PrivacyPolicyBtn();
};

}  // namespace game
