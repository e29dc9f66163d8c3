#pragma once
#include "engine/input/InputCodes.h"
#include "engine/physics/DrivingAxes.h"

namespace cs {

// Key and action queries for game code, answered by the running engine's InputSystem; without
// one, nothing is ever held.
struct Input {
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetAction(Action action);
  static bool GetActionDown(Action action);
  static bool FocusLost();  // the window lost focus since the last frame
  static DrivingAxes Axes();
  static bool LastInputWasPad();    // a controller pressed something after the last key
  static bool LastInputWasTouch();  // a finger, or a press on the on-screen controls, came last
  static bool TiltSensor();         // the device can steer by tilt
};

}  // namespace cs
