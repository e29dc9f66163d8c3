/*
 * Saves each privacy answer as text beside a second key that marks it as given, so a stored No
 * differs from no answer yet.
 */
#include "game/ads/Consent.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

void Consent::SetConsent(bool consent) {
  cs::PlayerPrefs::SetString("UserConsent", consent ? "True" : "False");
  cs::PlayerPrefs::SetString("ConsentReceived", "true");
  cs::Log::Info("Consent Received");
}

void Consent::IPPermissionResult(bool permission) {
  cs::PlayerPrefs::SetString("IPPermission", permission ? "true" : "false");
  cs::PlayerPrefs::SetString("PermissionGranted", "true");
}

}  // namespace game
