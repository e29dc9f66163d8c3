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
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Apostrophe,
  Grave,
  Comma,
  Period,
  Slash,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPlus,
  KeypadMinus,
  KeypadMultiply,
  KeypadDivide,
  KeypadPeriod,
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

// What a player can rebind: the driving inputs (in DrivingInput's order) and the race's own keys.
enum class Control { Accelerate, Brake, Left, Right, Handbrake, Camera, Pause, Restart, Count };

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
  LeftTrigger,  // a trigger pulled past half way counts as pressed
  RightTrigger,
  Count
};

// Sticks run -1..1 (y down is positive, as controllers report it), triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace cs
