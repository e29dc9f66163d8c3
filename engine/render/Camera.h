#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace cs {

class Engine;

// The eye of a scene. A scene has one; the renderer draws through the first enabled camera.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 600.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};

  // Left-handed like the world: the camera looks along its +Z.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  static Camera* Active(const Engine& engine);
};

}  // namespace cs
