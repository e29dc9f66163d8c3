#pragma once
#include <string>

#include "engine/core/Object.h"

namespace cs {

class GameObject;
class Text;

// The small frame-statistics panel in the top-left corner, over everything, kept across scene
// changes while shown. It is made of the engine's own UI objects, so it is drawn like the game's.
class FrameOverlay {
 public:
  static constexpr const char* kName = "FrameStatsOverlay";

  ~FrameOverlay();
  void Toggle();
  bool shown() const { return root_.get() != nullptr; }
  void SetText(const std::string& text);

 private:
  Ref<GameObject> root_;
  Ref<Text> label_;
};

}  // namespace cs
