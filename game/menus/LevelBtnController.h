#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
class Text;
}  // namespace cs

namespace game {

// One button of the main menu's level list: its caption, padlock and highlight.
class LevelBtnController : public cs::Component {
 public:
  cs::Ref<cs::GameObject> lockImage;
  cs::Ref<cs::Text> levelNoText;
  int levelNoToDisplay = 1;
  cs::Ref<cs::Image> selectedImage;
  cs::Ref<cs::Text> bestTimeText;   // the time left by the level's best park, when one is saved
  cs::Ref<cs::Text> bestStarsText;  // that park's grade, as gold stars
  float limit = 0.0f;               // the level's time limit, which the grade is measured against

  void Start() override;
};

}  // namespace game
