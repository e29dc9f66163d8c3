#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputCodes.h"

namespace cs {
class InputSystem;
class Text;
}  // namespace cs

namespace game {

class UIManager;

// The race's own keys: pause and restart press the interface's own buttons, so every path goes
// through the same click (and is refused the same way when a button is hidden, inert or
// covered); confirm and back on the panels are the focus navigator's. Also pauses a race when the
// window loses focus, cycles the chase camera's views, and reports the
// accelerator, from whichever source holds it, to the fuel logic.
class GameplayKeys : public cs::Component {
 public:
  // While `panel` is shown, `action` presses `button`. The first binding that can press wins.
  struct Binding {
    cs::Ref<cs::GameObject> panel;
    cs::Action action;
    cs::Ref<cs::GameObject> button;
  };

  cs::Ref<UIManager> ui;
  std::vector<Binding> bindings;
  cs::Ref<cs::GameObject> pauseButton;  // pressed when focus is lost during a race
  // The race's keys in a row on screen, as they are bound, for the keyboard or the pad,
  // whichever pressed last: "C  CAMERA      ESC  PAUSE      R  RESTART".
  cs::Ref<cs::Text> keyHints;
  static std::string Hints(const cs::InputSystem& input, bool pad);

  void Update() override;
  void CycleCamera();  // the next of the chase camera's views

 private:
  bool Press(cs::Action action);

  bool accelerating_ = false;
  bool padHints_ = false;
  cs::Bindings hinted_;  // the bindings the row shows
};

}  // namespace game
