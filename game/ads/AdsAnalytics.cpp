/*
 * Passes session settings and game events to the current analytics service. The service is looked
 * up at every call, so without one the events are dropped and callers need no test of their own.
 */
#include "game/ads/AdsAnalytics.h"

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"

namespace game {

void AdsAnalytics::Initialize() {
  cs::Log::Info("Enabling data collection.");
  auto* analytics = cs::Analytics::Current();
  if (!analytics) return;
  analytics->SetAnalyticsCollectionEnabled(true);
  analytics->SetUserProperty(cs::Analytics::kUserPropertySignUpMethod, "Google");
  analytics->SetMinimumSessionDuration(10);
  analytics->SetSessionTimeoutDuration(30 * 60);
  // Logged last, once collection is enabled and the session settings are in place.
  analytics->LogEvent(cs::Analytics::kEventLogin);
}

void AdsAnalytics::SetEvent(const std::string& eventName) {
  if (auto* analytics = cs::Analytics::Current()) analytics->LogEvent(eventName);
}

void AdsAnalytics::SetEventWithParam(const std::string& screenName, const std::string& eventName,
                                     std::int32_t value) {
  if (auto* analytics = cs::Analytics::Current()) analytics->LogEvent(screenName, eventName, value);
}

}  // namespace game
