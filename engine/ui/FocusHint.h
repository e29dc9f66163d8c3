#pragma once
#include "engine/core/Component.h"

namespace cs {

class GameObject;

// What a screen tells the focus navigator where its layout alone cannot: the button the focus
// starts on, the button Esc / B presses to leave, and the parts (the driving buttons of a race)
// that keys and pads never move to.
class FocusHint : public Component {
 public:
  bool main = false;     // the focus starts here
  bool back = false;     // Esc / B press this
  bool ignored = false;  // this object and everything under it is left out

  static void MarkMain(GameObject* button);
  static void MarkBack(GameObject* button);
  static void MarkIgnored(GameObject* object);

  // The hint on `object` itself, or null.
  static const FocusHint* On(const GameObject& object);
  // Whether `object` or one of its parents is marked ignored.
  static bool IsIgnored(const GameObject& object);
};

}  // namespace cs
