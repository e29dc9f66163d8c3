#pragma once

namespace cs {

// Our own names for keys, so game code never sees SDL's.
enum class Key {
  Unknown,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// What the player means, raised by keyboard and controller alike. The Navigate actions move the
// focus between a screen's buttons (arrows, d-pad, left stick).
enum class Action {
  Back,
  Confirm,
  Pause,
  CameraCycle,
  Restart,
  NavigateUp,
  NavigateDown,
  NavigateLeft,
  NavigateRight,
  Count
};

// The driver's controls, as on-screen buttons and automation name them.
enum class DrivingInput { Accelerate, Brake, Left, Right, Handbrake, Count };

enum class PadButton {
  A,
  B,
  X,
  Y,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

// Sticks run -1..1 (y down is positive, as controllers report it), triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace cs
