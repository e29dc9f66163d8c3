#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/CarTuning.h"
#include "game/art/ModelKit.h"

namespace game {

// One car of content/cars.json: what the car-selection screen shows, how it drives, how it looks.
// Ratings are 0..100 for the screen's bars.
struct CarData {
  using Model = ModelKit::CarKind;

  std::string name;
  int rank = 1;
  int acceleration = 50;
  int handling = 50;
  int brakes = 50;
  float fuelCapacity = 2400.0f;  // the PlayerController's fuelRange
  int price = 0;
  std::vector<int> recommendedLevels;
  cs::CarTuning tuning;
  Model model = Model::Sedan;
  glm::vec3 color{1.0f};
};

// Reads the cars file; entry order is the gameplay scene's car order. Throws ContentError naming
// the file, the car and the field.
class CarCatalog {
 public:
  static std::vector<CarData> Load(const std::string& path);
};

}  // namespace game
