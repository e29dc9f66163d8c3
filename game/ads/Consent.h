#pragma once

namespace game {

// The player's answers to the privacy dialogs, kept in the preferences store.
class Consent {
 public:
  void SetConsent(bool consent);
  void IPPermissionResult(bool permission);
  void ShowConsentPopup() {}  // nothing follows a No on the age question in this game
};

}  // namespace game
