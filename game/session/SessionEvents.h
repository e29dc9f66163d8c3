#pragma once
#include <string>

#include "engine/ui/UIEvent.h"
#include "game/session/SessionPhase.h"

namespace game {

// What the session tells whoever shows it; it never calls the interface itself.
struct SessionEvents {
  cs::UIEvent<float, float> clockChanged;  // whole minutes and seconds left
  cs::UIEvent<float, float> fuelChanged;   // fuel left, tank capacity
  cs::UIEvent<float> progressChanged;      // towards the current target, 0..1 (not clamped)
  cs::UIEvent<int> scoreChanged;           // the endless run's score
  cs::UIEvent<std::string> message;        // a line for the message display
  cs::UIEvent<> checkPointPassed;
  cs::UIEvent<> bossSectionStarted;
  cs::UIEvent<> skipLevelClosed;            // no skip-level video in this session (last level, endless)
  cs::UIEvent<> countdownStarted;           // the driving controls stay away until the race starts
  cs::UIEvent<std::string> countdownShown;  // "3", "2", "1", "GO", then ""
  cs::UIEvent<> carNoticeDue;               // the chosen car is not recommended: the countdown holds on "1"
  cs::UIEvent<> raceStarted;
  cs::UIEvent<int> completed;  // the level is won and this many coins were paid
  cs::UIEvent<> completionPanelDue;
  cs::UIEvent<FailReason> failed;
  cs::UIEvent<FailReason> failurePanelDue;
};

}  // namespace game
