#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace cs {

class Canvas;
class GameObject;

// Turns pointer input (mouse and touches) into UI events: it finds the top-most raycast target
// under the pointer and sends down, up, click, enter, exit and drag events to the handlers above
// it. The front end calls the Pointer* functions with window pixels (origin top-left, y down);
// they dispatch at once.
class EventSystem : public EngineSystem {
 public:
  static constexpr int kMousePointer = -1;        // touches use their own ids, 0 and up
  static constexpr float kDragThreshold = 10.0f;  // window pixels before a press becomes a drag
  static constexpr float kDoubleClickTime = 0.3f;
  static constexpr int kAutomationPointer = -2;  // Click's own pointer, apart from the mouse

  void PointerDown(glm::vec2 screen, int pointerId = kMousePointer);
  void PointerMove(glm::vec2 screen, int pointerId = kMousePointer);
  void PointerUp(glm::vec2 screen, int pointerId = kMousePointer);

  // The object whose raycast target is top-most at this window point, and its canvas.
  // Inactive objects, disabled graphics and masked-out parts do not count.
  static GameObject* Raycast(glm::vec2 screen, Canvas** canvasOut = nullptr);
  // The same for many points at once, in one walk of each canvas.
  static std::vector<GameObject*> RaycastAll(const std::vector<glm::vec2>& screens,
                                             std::vector<Canvas*>* canvasesOut = nullptr);

  // For automation and tests: press and release at the centre of `target`'s rectangle through
  // the normal dispatch. Returns false, with the reason in `error`, when the target is missing,
  // hidden, not on a canvas, outside the window, not interactable, or covered by something else.
  static bool Click(GameObject* target, std::string* error = nullptr);
  // Whether Click would press `target` now.
  static bool CanClick(GameObject* target, std::string* error = nullptr);
  // CanClick for many targets, with one raycast of them all: what the focus asks every frame.
  static std::vector<bool> CanClickAll(const std::vector<GameObject*>& targets);

  bool IsPointerOverUI(int pointerId = kMousePointer) const;
  // The object whose click handlers ran last, by any pointer, keys and automation included.
  GameObject* lastClicked() const { return lastClicked_.get(); }
  void OnSceneUnloaded() override;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> hovered;
    Ref<GameObject> press;  // the object that took the press (a click or down handler)
    Ref<GameObject> drag;   // the object that takes drag events
    Ref<GameObject> canvasObject;
    glm::vec2 screenPress{0.0f};
    glm::vec2 screen{0.0f};
    bool eligibleForClick = false;
  };

  void NotePointerUse(int pointerId);  // a real mouse or finger hides the focus outline
  void UpdateHover(PointerState& p, GameObject* hit);
  void BeginDrag(PointerState& p);
  void Move(PointerState& p, glm::vec2 screen);

  std::map<int, PointerState> pointers_;
  Ref<GameObject> lastClicked_;
};

}  // namespace cs
