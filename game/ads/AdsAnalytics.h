#pragma once
#include <cstdint>
#include <string>

namespace game {

// The ad manager's analytics: the session settings at start and the game's events, sent to the
// running analytics service when there is one.
class AdsAnalytics {
 public:
  void Initialize();
  void SetEvent(const std::string& eventName);
  void SetEventWithParam(const std::string& screenName, const std::string& eventName, std::int32_t value);
};

}  // namespace game
