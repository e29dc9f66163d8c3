#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Camera;
}

namespace game {

// Keeps a UI element over a point of the world: each frame the point `offset` above `target` is
// projected through the scene's camera onto the element's canvas. While the point is behind the
// camera the element waits off screen.
class WorldMarker : public cs::Component {
 public:
  cs::Ref<cs::GameObject> target;
  glm::vec3 offset{0.0f};

  void LateUpdate() override;

 private:
  cs::Ref<cs::Camera> camera_;
};

}  // namespace game
