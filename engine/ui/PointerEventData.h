#pragma once
#include <glm/glm.hpp>

namespace cs {

class GameObject;

// What a pointer handler learns about the press. Positions and deltas are in the canvas units of
// the canvas the pointer is on (origin lower-left, y up), so handlers work at any window size.
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  // where the press began
  float clickTime = 0.0f;         // real time of the last click of this pointer
  int clickCount = 0;             // consecutive quick clicks
  bool dragging = false;
  bool down = false;                   // held: a finger on the screen, or the mouse's button
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
};

}  // namespace cs
