#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Text;
}

namespace game {

// What each grade of the level needs, shown at its start under the countdown and gone once the
// race runs: the time to have left for the top and the middle grade, and that a park in time
// still earns the lowest.
class GradeGoals : public cs::Component {
 public:
  cs::Ref<cs::Text> goalsText;  // its parent is the whole card

  // The line for a clock that starts from `limit` seconds.
  static std::string Goals(float limit);

  void Start() override;
  void Update() override;
};

}  // namespace game
