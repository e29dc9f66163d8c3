#pragma once
#include "engine/core/Component.h"

namespace cs {

// Clips drawing and pointer hits of the object's descendants to its rectangle (a scroll view's
// viewport), so content scrolled out of view neither shows nor takes clicks.
class RectMask : public Component {};

}  // namespace cs
