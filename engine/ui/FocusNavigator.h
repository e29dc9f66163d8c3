#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/InputCodes.h"

namespace cs {

class GameObject;

// Lets keys and pads use every screen: the arrows, d-pad and left stick move a focus between the
// buttons a click would reach now (shown, interactable, not covered, not marked ignored), the
// confirm action presses the focused one and the back action presses the screen's back button
// (FocusHint). The focus starts on the screen's main button, else on its largest. Presses go
// through EventSystem::Click, so a key refuses what a click would. When a screen or dialog closes,
// the focus goes back to the button that opened it (the one pressed last before it covered or
// hid the focus), by key, pad or mouse alike.
//
// Added after the InputSystem and the EventSystem, so it reads this frame's actions before any
// component does; actions it handles are consumed, so a game's own bindings (pause on Esc during
// a race) only see what no screen took.
class FocusNavigator : public EngineSystem {
 public:
  GameObject* focused() const { return focus_.get(); }
  // The focused button while the outline is to be drawn: after a key or pad press, until the
  // mouse or a finger moves.
  GameObject* outlined() const;
  bool outlineVisible() const { return outlineVisible_; }
  void HideOutline() { outlineVisible_ = false; }

  // The buttons keys can reach now, top-most canvas first.
  static std::vector<GameObject*> Candidates();

  // Keeps the focus on a button that can be pressed now, and on the main button of a screen that
  // has just opened. Run before input is handled and again before drawing.
  void Refresh();

  void BeginFrame() override;
  void AfterLateUpdate() override { Refresh(); }
  void OnSceneUnloaded() override {
    focus_ = nullptr;
    mains_.clear();
    openers_.clear();
  }

 private:
  static constexpr std::size_t kMaxOpeners = 16;

  void Move(glm::vec2 direction);
  // The focus is about to leave `from` for a screen that covers or replaces it: remember the
  // button that opened that screen.
  void RememberOpener(GameObject* from);
  // The latest remembered opener that can be pressed again, forgetting it and those after it.
  GameObject* TakeOpener(const std::vector<GameObject*>& candidates);

  Ref<GameObject> focus_;
  std::vector<Ref<GameObject>> mains_;    // the main buttons in reach last frame
  std::vector<Ref<GameObject>> openers_;  // oldest first
  bool outlineVisible_ = true;
};

}  // namespace cs
