#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Flakes falling in a box around the camera: a few hundred small white specks, one batch to draw.
// A flake that leaves the box comes back in on the far side, so the fall never thins out.
class Snowfall : public cs::Component {
 public:
  static constexpr int kFlakes = 240;
  static constexpr float kReach = 22.0f;  // metres from the camera, each way, across
  static constexpr float kHeight = 14.0f;
  static constexpr float kFallSpeed = 1.6f;  // m/s

  void Start() override;
  void Update() override;

 private:
  std::vector<cs::Ref<cs::GameObject>> flakes_;
  std::vector<glm::vec3> places_;  // where each flake is, relative to the level's root
  float time_ = 0.0f;
};

}  // namespace game
