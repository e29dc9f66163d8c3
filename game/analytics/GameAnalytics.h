#pragma once
#include <cstdint>
#include <string>

namespace game {

// Where the session and the menus log the game's analytics events: by name, the level number
// part of the name ("level_completed_3"). The ad manager carries the analytics service and plugs
// it in here while it lives; a game running without it logs nothing.
class GameAnalytics {
 public:
  static inline GameAnalytics* Instance = nullptr;

  virtual ~GameAnalytics() = default;
  virtual void SetEvent(const std::string& eventName) = 0;
  // One event with one integer parameter; nothing in the game logs one yet.
  virtual void SetEventWithParam(const std::string& screenName, const std::string& eventName,
                                 std::int32_t value) = 0;
};

}  // namespace game
