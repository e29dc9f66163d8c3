#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class GameObject;
}

namespace game {

// Lays a card out for what it shows now: its rows, top to bottom, each with the band it takes
// below the card's top edge as designed; a hidden row gives its band up to the rows under it, and
// the card ends `gap` under the last row shown, above its bottom row of buttons (`bottomReach`
// tall). An offer that has ended leaves no hole behind.
class CardFit : public cs::Component {
 public:
  float gap = 24.0f;
  float bottomReach = 0.0f;  // canvas units from the card's bottom edge to the top of its buttons

  // A row of the card: shown while any of its parts is; `top` and `bottom` in canvas units below
  // the card's top edge, as designed with every row shown. Rows are added top to bottom.
  void AddRow(std::vector<cs::GameObject*> parts, float top, float bottom);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Row {
    std::vector<cs::Ref<cs::GameObject>> parts;
    float top = 0.0f, bottom = 0.0f;
    std::vector<float> designedY;  // each part's own anchored y
  };
  std::vector<Row> rows_;
};

}  // namespace game
