#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "game/session/SessionPhase.h"

namespace game {

// What the session tells whoever shows it; it never calls the interface itself.
struct SessionEvents {
  cs::Signal<float, float> clockChanged;  // whole minutes and seconds left
  cs::Signal<float, float> fuelChanged;   // fuel left, tank capacity
  cs::Signal<float> progressChanged;      // towards the current target, 0..1 (not clamped)
  cs::Signal<int> scoreChanged;           // the endless run's score
  cs::Signal<std::string> message;        // a line for the message display
  cs::Signal<> checkPointPassed;
  cs::Signal<> bossSectionStarted;
  cs::Signal<> skipLevelClosed;            // no skip-level video in this session (last level, endless)
  cs::Signal<> countdownStarted;           // the driving controls stay away until the race starts
  cs::Signal<std::string> countdownShown;  // "3", "2", "1", "GO", then ""
  cs::Signal<> carNoticeDue;               // the chosen car is not recommended: the countdown holds on "1"
  cs::Signal<> raceStarted;
  cs::Signal<int> completed;  // the level is won and this many coins were paid
  cs::Signal<> completionPanelDue;
  cs::Signal<FailReason> failed;
  cs::Signal<FailReason> failurePanelDue;
};

}  // namespace game
