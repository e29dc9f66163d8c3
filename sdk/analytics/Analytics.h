#pragma once
#include <string>

#include "engine/core/EngineSystem.h"

namespace cs {

// The analytics SDK as the game uses it. A platform binding implements it; the desktop writes a
// local log (JsonLinesAnalytics). Reached through the engine, so it lives and dies with it.
class Analytics : public EngineSystem {
 public:
  static constexpr const char* kEventLogin = "login";
  static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

  // The engine's analytics system, or null when the game runs without one.
  static Analytics* Current();

  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetMinimumSessionDuration(double seconds) = 0;
  virtual void SetSessionTimeoutDuration(double seconds) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName, int value) = 0;
};

}  // namespace cs
