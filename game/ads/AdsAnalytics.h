#pragma once
#include <cstdint>
#include <string>

#include "game/analytics/GameAnalytics.h"

namespace game {

// The ad manager's analytics: its own set-up and login event at start, and the game's events
// passed on to the running analytics service when there is one.
class AdsAnalytics : public GameAnalytics {
 public:
  void Initialize();
  void SetEvent(const std::string& eventName) override;
  void SetEventWithParam(const std::string& screenName, const std::string& eventName,
                         std::int32_t value) override;
};

}  // namespace game
