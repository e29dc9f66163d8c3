#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Bindings.h"

namespace cs {
class Text;
}

namespace game {

// The controls screen: every control with its two keys and its pad button. Choosing a cell
// waits for the next key (or button) and binds it; one that another control held is swapped
// with it. While waiting, Esc cancels (and B, or Esc, on a pad cell; a click anywhere too) and
// Backspace empties a key cell. Every change is saved at once, as is the pedals' hold or toggle.
class ControlsUIController : public cs::Component {
 public:
  struct Row {
    std::array<cs::Ref<cs::Text>, cs::Bindings::kKeySlots> keys;  // the key cells' captions
    cs::Ref<cs::Text> pad;
  };
  std::array<Row, static_cast<std::size_t>(cs::Control::Count)> rows;
  cs::Ref<cs::GameObject> prompt;  // covers the screen while a key is awaited
  cs::Ref<cs::Text> promptTitle, promptHint;
  cs::Ref<cs::Text> pedalMode;  // "PEDALS: HOLD" or "PEDALS: TOGGLE"

  // What the screen calls each control.
  static const char* Caption(cs::Control control);

  void OnEnable() override { Show(); }
  void Update() override;

  void ChooseKey(cs::Control control, int slot);
  void ChoosePad(cs::Control control);
  void Cancel();
  void ResetPressed();
  // Between holding a pedal's key down and pressing it once to hold the pedal, then again to let go.
  void PedalModePressed();
  bool waiting() const { return waiting_.has_value(); }

 private:
  struct Waiting {
    cs::Control control;
    std::optional<int> slot;  // a key cell's slot; none for the pad cell
    std::uint64_t frame;      // the frame that chose it, whose presses are not the answer
  };

  void Wait(cs::Control control, std::optional<int> slot);
  void Bind(const cs::Bindings& bindings);
  void Show();

  std::optional<Waiting> waiting_;
};

}  // namespace game
